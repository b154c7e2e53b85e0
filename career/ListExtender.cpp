/*
 * Takes each shuffle's seed from std::random_device, outside the shared generator.
 */
#include "career/ListExtender.hpp"

std::uint32_t ListExtender::FreshSeed() {
    std::random_device device;
    return device();
}

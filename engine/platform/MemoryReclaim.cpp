/*
 * Asks glibc to return free heap memory; does nothing elsewhere.
 */
#include "engine/platform/MemoryReclaim.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void MemoryReclaim::ReleaseFreed() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

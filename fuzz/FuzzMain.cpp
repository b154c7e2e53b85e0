// One libFuzzer program per target: FLIPWHEEL_FUZZ_TARGET names its entry in FuzzTargets.
#include "FuzzTargets.hpp"

#include "engine/core/Log.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every refused input is logged; warnings about them would only slow the run down.
    Log::SetConsoleLevel(Log::Level::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int result = FuzzTargets::FLIPWHEEL_FUZZ_TARGET(data, size);
    // The log's history outlives the input: libFuzzer would take each kept line for a leak and
    // search the whole heap for it after every run.
    Log::ClearRecent();
    return result;
}

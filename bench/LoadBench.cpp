// Reading large files: a save with many unlocked bikes and a remote configuration with many keys
// must load in time that grows with the size, not with its square.
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "career/SaveState.hpp"
#include "engine/platform/DataAssets.hpp"

namespace {

std::string ManyMembers(int64_t count, std::string_view value) {
    std::string text = "{";
    for (int64_t i = 0; i < count; ++i) text += fmt::format("{}\"key{}\": {}", i ? "," : "", i, value);
    return text + "}";
}

// Target: at most 0.5 s for 100,000 bikes (it took half a minute with an order-keeping parse).
void BM_LoadSaveWithManyBikes(benchmark::State& state) {
    const std::string text = R"({"PLAYER_COINS": 5, "BIKES_UNLOCKED": )" + ManyMembers(state.range(0), "true") + "}";
    for (auto _ : state) {
        std::string error;
        std::vector<std::string> problems;
        auto loaded = SaveState::FromJson(text, error, problems);
        benchmark::DoNotOptimize(loaded);
        benchmark::DoNotOptimize(loaded->ToJson());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadSaveWithManyBikes)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Target: at most 0.5 s for 100,000 keys, with a lookup of the last one.
void BM_ParseAssetWithManyKeys(benchmark::State& state) {
    const std::string text = ManyMembers(state.range(0), "1");
    const std::string last = fmt::format("key{}", state.range(0) - 1);
    for (auto _ : state) {
        std::string error;
        auto asset = DataAsset::Parse("remote configuration", "remote-config.json", text, error);
        benchmark::DoNotOptimize(asset->Int(last));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseAssetWithManyKeys)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

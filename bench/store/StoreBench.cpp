// The two per-key colour operations the light editor runs on every save and every
// repaint of a user light: a whole light of 126 keys written, a whole light read back.
#include "vantordriver/store/ConfigDB.h"

#include "bench/support/ScratchFolder.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kKeysPerLight = 126;
constexpr int kFirstKeyCode = 4;

std::vector<KeyColorRecord> FullLight(int profile, int light)
{
    std::vector<KeyColorRecord> colors;
    for (int key = kFirstKeyCode; key < kFirstKeyCode + kKeysPerLight; ++key)
        colors.push_back({ 0, profile, light, key, 0x010000 + key });
    return colors;
}

void BM_ReplaceKeyColors(benchmark::State& state)
{
    ScratchFolder folder;
    ConfigDB store;
    if (!store.OpenStore(folder.Path(), "VantorQT70"))
        return state.SkipWithError("cannot create the store");
    const int light = store.AddUserLight("Custom 1");
    const std::vector<KeyColorRecord> colors = FullLight(1, light);
    for (auto _ : state) {
        if (!store.ReplaceKeyColors(colors))
            return state.SkipWithError("ReplaceKeyColors failed");
    }
    state.counters["keys"] = kKeysPerLight;
}
BENCHMARK(BM_ReplaceKeyColors)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ListKeyColors(benchmark::State& state)
{
    ScratchFolder folder;
    ConfigDB store;
    if (!store.OpenStore(folder.Path(), "VantorQT70"))
        return state.SkipWithError("cannot create the store");
    // A store in use: every profile's own colours and a few user lights.
    for (int profile = 1; profile <= 5; ++profile) {
        for (const KeyColorRecord& color : FullLight(profile, ConfigDB::kProfileLight))
            store.AddKeyColor(color);
    }
    for (int i = 0; i < 4; ++i)
        store.ReplaceKeyColors(FullLight(1, store.AddUserLight("Custom")));

    std::vector<KeyColorRecord> colors;
    for (auto _ : state) {
        if (store.ListKeyColors(1, ConfigDB::kProfileLight, colors) != kKeysPerLight)
            return state.SkipWithError("ListKeyColors missed rows");
        benchmark::DoNotOptimize(colors.data());
    }
    state.counters["rows_in_table"] = store.CountKeyColors();
}
BENCHMARK(BM_ListKeyColors)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

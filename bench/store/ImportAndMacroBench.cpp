// The two long store writes a user waits for: importing a user-light exchange file of many
// items, and saving a long recorded macro. Both hold the store's write lock throughout.
#include "vantordriver/device/DeviceList.h"
#include "vantordriver/device/DeviceTypes.h"
#include "vantordriver/device/LibraryContext.h"
#include "vantordriver/keys/StoredMacro.h"
#include "vantordriver/keys/MacroEditing.h"
#include "vantordriver/lighting/UserLightDocument.h"
#include "vantordriver/lighting/UserLightExchange.h"
#include "vantordriver/store/ConfigDB.h"

#include "bench/support/ScratchFolder.h"

#include <benchmark/benchmark.h>

namespace {

// An import of state.range(0) items into a store that already holds every profile's own
// colours; the goal is 100,000 items in under 5 s.
void BM_ImportUserLight(benchmark::State& state)
{
    ScratchFolder folder;
    ConfigDB store;
    if (!store.OpenStore(folder.Path(), "VantorQT70"))
        return state.SkipWithError("cannot create the store");
    std::vector<KeyColorRecord> profileColours;
    for (int profile = 1; profile <= 5; ++profile)
        for (int key = 4; key < 130; ++key)
            profileColours.push_back({ 0, profile, ConfigDB::kProfileLight, key, 0x123456 });
    store.ReplaceKeyColors(profileColours);

    UserLightDocument document;
    document.name = "Many";
    for (int i = 0; i < state.range(0); ++i)
        document.items.push_back({ 1, i, 0x010101 + i });
    const std::string file = folder.Path() + "many.xml";
    if (!Platform::WriteFileAtomically(file, WriteUserLightDocument(document)))
        return state.SkipWithError("cannot write the exchange file");

    for (auto _ : state) {
        if (ImportUserLight(store, file) <= 0)
            return state.SkipWithError("the import failed");
    }
    state.counters["items"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ImportUserLight)->Arg(20000)->Arg(100000)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

// Saving (and re-saving) a recorded macro of 10,200 steps: one transaction.
void BM_SaveLongMacro(benchmark::State& state)
{
    ScratchFolder folder;
    ConfigDB store;
    if (!store.OpenStore(folder.Path(), "VantorQT70"))
        return state.SkipWithError("cannot create the store");
    DeviceList devices;
    LibraryContext library;
    // The QT70 takes its macros with the key table, so saving sends nothing.
    const KeyboardLink link { DeviceType::kQt70, devices, library };
    MacroDraft draft;
    draft.name = "long";
    for (int i = 0; i < state.range(0); ++i)
        draft.steps.push_back(MakeMacroStep(i % 2 ? MacroStepType::kKeyUp : MacroStepType::kKeyDown, 'A'));
    for (auto _ : state) {
        int macroId = 0;
        if (SaveMacro(link, store, 1, draft, macroId) != MacroSaveResult::Saved)
            return state.SkipWithError("the save failed");
        draft.macroId = macroId;
    }
    state.counters["steps"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_SaveLongMacro)->Arg(10200)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

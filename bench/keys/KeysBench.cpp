// Building and encoding what a profile upload sends, per family, on the CPU alone: a
// key table with every slot assigned (all five kinds of action in turn) and a macro
// area of ten macros of 30 steps. The uploads themselves take tens to hundreds of
// milliseconds of protocol pacing; these figures show the encoding is no part of it.
#include "vantordriver/keys/H70MacroArea.h"
#include "vantordriver/keys/KeyActions.h"
#include "vantordriver/keys/KeyTables.h"
#include "vantordriver/protocol/qt60/Qt60Reports.h"
#include "vantordriver/protocol/qt70/Qt70MacroArea.h"
#include "vantordriver/protocol/qt80/Qt80Chunks.h"
#include "vantordriver/protocol/qt80/Qt80MacroImage.h"

#include "hidbridge/KeyActionCodec.h"

#include <benchmark/benchmark.h>

namespace {

// Macro count and steps per macro; together they set the size of every macro area built below.
constexpr int kMacros = 10;
constexpr int kStepsPerMacro = 30;

// `slots` maps each key to its table slot, and `macroRecords` holds the macros' headers alone,
// from which each benchmark builds its MacroCatalog.
struct Profile {
    std::vector<KeyAssignmentRecord> assignments;
    std::map<int, int> slots;
    std::vector<StoredMacro> macros;
    std::vector<MacroRecord> macroRecords;
};

// Keys 1 to slotCount - 1 on slots of the same number, each with an action.
Profile MakeProfile(int slotCount)
{
    Profile profile;
    // Macro ids run from 100 to 109, and play counts from 1 to 10.
    for (int i = 0; i < kMacros; ++i) {
        StoredMacro macro;
        macro.macro.macroId = 100 + i;
        macro.macro.playTimes = 1 + i;
        for (int step = 0; step < kStepsPerMacro; ++step) {
            MacroEventRecord record;
            // Steps cycle as key down, key up, delay: step 0 is a down of 'A', step 1 an up of
            // 'B', and step 2 a 22 ms delay.
            record.type = step % 3 == 2 ? MacroStepType::kDelay : step % 3 == 0 ? MacroStepType::kKeyDown : MacroStepType::kKeyUp;
            record.value = record.type == MacroStepType::kDelay ? 20 + step : 'A' + step % 26;
            macro.steps.push_back(record);
        }
        // The header is copied out before the macro is moved into the list.
        profile.macroRecords.push_back(macro.macro);
        profile.macros.push_back(std::move(macro));
    }
    // Slots run from 1 to slotCount - 1, so MakeProfile(195) gives 194 assignments.
    for (int slot = 1; slot < slotCount; ++slot) {
        KeyAssignmentRecord assignment;
        assignment.keyCode = slot;
        // The five kinds of action come in turn. Slot 7 gives 7 % 5 = 2, a macro with value 100 +
        // 7 % 10 = 107, one of the ids made above, so every macro assignment names a macro that
        // exists.
        switch (slot % 5) {
        case 0:
            assignment.macroType = MacroType::kSystemCommand;
            assignment.macroValue = 610 + slot % 11;
            break;
        case 1:
            assignment.macroType = MacroType::kMultimedia;
            assignment.macroValue = 630 + slot % 7;
            break;
        case 2:
            assignment.macroType = MacroType::kMacro;
            assignment.macroValue = 100 + slot % kMacros;
            break;
        case 3:
            assignment.macroType = MacroType::kMouse;
            assignment.macroValue = 650 + slot % 5;
            break;
        default:
            assignment.macroType = MacroType::kKeyCommand;
            assignment.macroValue = 0x04 + slot % 26;
            assignment.macroValue2 = 0xE0 + slot % 8;
        }
        profile.assignments.push_back(assignment);
        // Each key maps to the slot of its own number.
        profile.slots[slot] = slot;
    }
    return profile;
}

// Adapts the library's macro-event codec to the encoder type that PlanH70MacroArea takes.
MacroEventEncoder LibraryEncoder()
{
    return [](int keyCode, bool pressed, int delayMs) { return HidBridgeKeys::EncodeMacroEvent(keyCode, pressed, delayMs); };
}

void BM_Qt70KeyTableAndMacroArea(benchmark::State& state)
{
    const Profile profile = MakeProfile(195);
    for (auto _ : state) {
        // The catalog is built again in each iteration, so its cost is part of the figure.
        const BuiltKeyTable table
            = BuildQt70KeyTable(Qt70Model::Qt70, profile.assignments, profile.slots, MacroCatalog(profile.macroRecords));
        const Qt70MacroArea area = BuildQt70MacroArea(profile.macros);
        benchmark::DoNotOptimize(table.bytes.data());
        benchmark::DoNotOptimize(area.bytes.data());
    }
}
BENCHMARK(BM_Qt70KeyTableAndMacroArea);

void BM_Qt80KeyTableAndMacroAreaInChunks(benchmark::State& state)
{
    const Profile profile = MakeProfile(131);
    for (auto _ : state) {
        const Qt80MacroImage image = BuildQt80MacroImage(profile.macros);
        // Both the macro image and the key table are split for the receiver link inside the timed
        // loop.
        const auto macroChunks = Qt80MacroChunks(image.bytes, Qt80Link::Receiver);
        const BuiltKeyTable table = BuildQt80KeyTable(profile.assignments, profile.slots, MacroCatalog(profile.macroRecords));
        const auto tableChunks = Qt80KeyTableChunks(table.bytes, Qt80Link::Receiver);
        benchmark::DoNotOptimize(macroChunks.data());
        benchmark::DoNotOptimize(tableChunks.data());
    }
}
BENCHMARK(BM_Qt80KeyTableAndMacroAreaInChunks);

void BM_H70KeyTableAndMacroBlocks(benchmark::State& state)
{
    const Profile profile = MakeProfile(126);
    const MacroEventEncoder encoder = LibraryEncoder();
    for (auto _ : state) {
        const H70MacroArea area = PlanH70MacroArea(profile.macros, encoder);
        const BuiltKeyTable table = BuildH70KeyTable(profile.assignments, profile.slots, profile.slots, area.catalog);
        benchmark::DoNotOptimize(area.blocks.data());
        benchmark::DoNotOptimize(table.bytes.data());
    }
}
BENCHMARK(BM_H70KeyTableAndMacroBlocks);

// The QT60 takes one 2048-byte command per key and a macro with its key.
void BM_Qt60KeyCommandsAndMacro(benchmark::State& state)
{
    // Key codes are folded into 0x04 to 0x33, so several keys share a code: key 50 becomes 0x04 +
    // 50 % 48 = 0x06.
    Profile profile = MakeProfile(126);
    for (KeyAssignmentRecord& assignment : profile.assignments)
        assignment.keyCode = 0x04 + assignment.keyCode % 0x30;
    // With an empty catalog, `reports` counts only the assignments for which Qt60KeyCommand
    // returns a command.
    const MacroCatalog none;
    for (auto _ : state) {
        size_t reports = 0;
        for (const KeyAssignmentRecord& assignment : profile.assignments)
            reports += Qt60KeyCommand(assignment, none).has_value();
        // Only the first macro's 30 steps are encoded and attached to key 0x04 in the first macro
        // slot.
        const auto records = EncodeQt60MacroRecords(profile.macros.front().steps);
        const auto command = Qt60KeyMacroCommand(0x04, kQt60FirstMacroSlot, 1, records);
        benchmark::DoNotOptimize(reports);
        benchmark::DoNotOptimize(command);
    }
}
BENCHMARK(BM_Qt60KeyCommandsAndMacro);

} // namespace

BENCHMARK_MAIN();

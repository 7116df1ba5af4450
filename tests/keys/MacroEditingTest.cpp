/*
 * Exercises SaveMacro and DeleteMacroAndUpload through the key-operations fixture, which supplies
 * the store, the library, a trace of sent reports and Attach for the emulated keyboards. A save
 * checks the draft's name and repeat fields, clamps the repeat count, and refuses a macro too big
 * for the attached family before anything is stored or sent. An edit keeps the macro's id and
 * replaces its steps. Uploads happen on save for the H70 and on delete for the QT70. The last test
 * forks a process that saves in a loop and kills it, to show that a save is never stored in part.
 */
#include "tests/keys/KeyOperationsFixture.h"

#include "emulator/Qt60Keyboard.h"
#include "emulator/Qt70Keyboard.h"
#include "emulator/Qt80Keyboard.h"
#include "emulator/V5udKeyboard.h"
#include "vantordriver/keys/MacroEditing.h"

#include <chrono>
#include <functional>
#include <csignal>
#include <sys/wait.h>
#include <thread>

namespace {

using Emulator::V5udKeyboard;

class MacroEditing : public KeyOperationsFixture {
protected:
    // Repeat fields are passed as the text the editor would hold, and every draft has the same
    // three steps: A down, 50 ms, A up.
    MacroDraft Draft(const std::string& name, const std::string& repeatTimes = "", const std::string& repeatDelay = "")
    {
        MacroDraft draft;
        draft.name = name;
        draft.repeatTimes = repeatTimes;
        draft.repeatDelay = repeatDelay;
        draft.steps = { MakeMacroStep(MacroStepType::kKeyDown, 'A'), MakeMacroStep(MacroStepType::kDelay, 50),
            MakeMacroStep(MacroStepType::kKeyUp, 'A') };
        return draft;
    }
};

} // namespace

TEST_F(MacroEditing, RepeatOptionsAreClampedAsTheEditorDoes)
{
    // Each tuple holds the repeat text, the delay text, the stored play count and the stored
    // delay. Empty text gives 1 and 1, play counts clamp to the range 1 to 255, a delay of 0 stays
    // 0, and 99999 is kept.
    const std::tuple<std::string, std::string, int, int> cases[] = {
        { "", "", 1, 1 }, { "300", "20", 255, 20 }, { "0", "0", 1, 0 }, { "7", "99999", 7, 99999 },
    };
    for (const auto& [times, delay, storedTimes, storedDelay] : cases) {
        // Without a macroId every save makes a new macro, so the four cases leave four macros
        // behind.
        int id = 0;
        ASSERT_EQ(SaveMacro(Link(), m_store, 1, Draft("m", times, delay), id), MacroSaveResult::Saved);
        MacroRecord macro;
        ASSERT_TRUE(m_store.GetMacro(id, macro));
        EXPECT_EQ(macro.playTimes, storedTimes) << "\"" << times << "\"";
        EXPECT_EQ(macro.delayTime, storedDelay);
        EXPECT_EQ(macro.delayType, 1);
    }
    int id = 0;
    EXPECT_EQ(SaveMacro(Link(), m_store, 1, Draft(""), id), MacroSaveResult::EmptyName);
    std::vector<MacroRecord> macros;
    EXPECT_EQ(m_store.ListMacros(macros), 4) << "an empty name stores nothing";
}

// Presses and releases of A, one step each.
std::vector<MacroEventRecord> KeySteps(size_t count)
{
    std::vector<MacroEventRecord> steps;
    for (size_t i = 0; i < count; ++i)
        steps.push_back(MakeMacroStep(i % 2 ? MacroStepType::kKeyUp : MacroStepType::kKeyDown, 'A'));
    return steps;
}

TEST_F(MacroEditing, FieldsBeyondTheEditorsLimitsStoreAndSendNothing)
{
    Attach<V5udKeyboard>(DeviceType::kH70);
    ASSERT_TRUE(m_library.OpenLibraryDevice(V5udKeyboard::kVendorId, V5udKeyboard::kProductId, nullptr));
    std::string longest;
    // The name is kMaxMacroNameLength two-byte characters, so the limit counts characters, not
    // bytes. This name is accepted, while kMaxMacroNameLength + 1 ASCII letters are not.
    for (size_t i = 0; i < kMaxMacroNameLength; ++i)
        longest += "\xC3\xA9"; // é: 120 characters in 240 bytes
    const std::tuple<std::string, std::string, std::string, MacroSaveResult> cases[] = {
        { "", "1", "1", MacroSaveResult::EmptyName },
        { std::string(kMaxMacroNameLength + 1, 'n'), "1", "1", MacroSaveResult::NameTooLong },
        { longest + "x", "1", "1", MacroSaveResult::NameTooLong },
        { "m", "1", "100000", MacroSaveResult::RepeatDelayTooLong },
        { longest, "256", "99999", MacroSaveResult::Saved }, // repeat clamped to 255
    };
    for (const auto& [name, times, delay, expected] : cases) {
        SCOPED_TRACE(name.size());
        // The trace is cleared for each case so Sent sees only this save's reports. The H70 is
        // attached and opened because it is sent its macros on save.
        m_trace.Clear();
        int id = 0;
        EXPECT_EQ(SaveMacro(Link(), m_store, 1, Draft(name, times, delay), id), expected);
        std::vector<MacroRecord> macros;
        m_store.ListMacros(macros);
        // The store can be checked for emptiness here because only the last case saves anything.
        if (expected != MacroSaveResult::Saved) {
            EXPECT_TRUE(macros.empty()) << "nothing stored";
            EXPECT_TRUE(Sent("set-feature").empty()) << "nothing sent";
            continue;
        }
        ASSERT_EQ(macros.size(), 1u);
        EXPECT_EQ(macros[0].name, longest);
        EXPECT_EQ(macros[0].playTimes, 255);
        EXPECT_EQ(macros[0].delayTime, 99999);
    }
}

// The largest macro each family's area takes is stored; one step more is refused before
// anything is stored or sent, also when it is an edit of a stored macro that grows.
TEST_F(MacroEditing, AMacroTooBigForTheKeyboardIsRefusedWholeBeforeItIsStored)
{
    struct Family {
        int deviceType;
        size_t mostSteps; // key steps of the largest macro that fits, alone
        std::function<void()> attach;
    };
    // The attach step runs inside the loop before the trace is cleared. For the QT60, 43 steps
    // give 85 records x 3 = 255 bytes, while 44 steps give 261.
    const Family families[] = {
        // (steps + 2 x 1 macro) x 4 <= 2500
        { DeviceType::kQt70, 623, [this] { Attach<Emulator::Qt70Keyboard>(DeviceType::kQt70, Emulator::Qt70Firmware::Model::Qt70); } },
        { DeviceType::kQt80, 623, [this] { Attach<Emulator::Qt80Keyboard>(DeviceType::kQt80, Emulator::Qt80Firmware::Link::Cable); } },
        // 32 key events in its block
        { DeviceType::kH70, 32, [this] {
             // An ASSERT failure inside this lambda returns from the lambda only, and the loop
             // goes on.
             Attach<V5udKeyboard>(DeviceType::kH70);
             ASSERT_TRUE(m_library.OpenLibraryDevice(V5udKeyboard::kVendorId, V5udKeyboard::kProductId, nullptr));
         } },
        // 3-byte records with a 10 ms delay between two keys: 2n - 1 records in 255 bytes
        { DeviceType::kQt60, 43, [this] { Attach<Emulator::Qt60Keyboard>(DeviceType::kQt60); } },
    };
    for (const Family& family : families) {
        SCOPED_TRACE(family.deviceType);
        family.attach();
        m_trace.Clear();
        MacroDraft draft = Draft("big");
        draft.steps = KeySteps(family.mostSteps + 1);
        int id = 0;
        EXPECT_EQ(SaveMacro(Link(), m_store, 1, draft, id), MacroSaveResult::TooBig);
        std::vector<MacroRecord> macros;
        // This count of 0 relies on each pass deleting the macro it saved, at the end of the loop.
        EXPECT_EQ(m_store.ListMacros(macros), 0) << "nothing stored";
        EXPECT_TRUE(m_trace.Reports().empty()) << "nothing sent";

        draft.steps = KeySteps(family.mostSteps);
        ASSERT_EQ(SaveMacro(Link(), m_store, 1, draft, id), MacroSaveResult::Saved);
        // Setting macroId makes the next save an edit of the stored macro.
        draft.macroId = id;
        draft.steps = KeySteps(family.mostSteps + 1);
        int editedId = 0;
        EXPECT_EQ(SaveMacro(Link(), m_store, 1, draft, editedId), MacroSaveResult::TooBig);
        // The refused edit leaves the stored macro's mostSteps steps untouched.
        EXPECT_EQ(m_store.CountMacroEvents(), static_cast<int>(family.mostSteps)) << "the stored macro as it was";
        // Deleting empties the store for the next family's checks.
        ASSERT_TRUE(m_store.DeleteMacro(id));
    }
}

TEST_F(MacroEditing, SavingAnExistingMacroReplacesItsStepsInOrder)
{
    int id = 0;
    ASSERT_EQ(SaveMacro(Link(), m_store, 1, Draft("first"), id), MacroSaveResult::Saved);
    MacroDraft edited = Draft("renamed", "2");
    edited.macroId = id;
    edited.steps = { MakeMacroStep(MacroStepType::kMouseDown, 3), MakeMacroStep(MacroStepType::kDelay, 40000),
        MakeMacroStep(MacroStepType::kMouseUp, 3) };
    int savedId = 0;
    ASSERT_EQ(SaveMacro(Link(), m_store, 1, edited, savedId), MacroSaveResult::Saved);
    // An edit returns the id it was given.
    EXPECT_EQ(savedId, id);

    MacroRecord macro;
    ASSERT_TRUE(m_store.GetMacro(id, macro));
    EXPECT_EQ(macro.name, "renamed");
    std::vector<MacroEventRecord> steps;
    // Steps come back in saved order, with recordIndex counting from 0.
    ASSERT_EQ(m_store.ListMacroEvents(id, steps), 3);
    // Descriptions are derived on save: mouse button 3 gets mouse_right, and a delay gets its
    // capped value as text.
    EXPECT_EQ(steps[0].desc, "mouse_right");
    EXPECT_EQ(steps[1].value, 31000) << "delays are capped as the recorder caps them";
    EXPECT_EQ(steps[1].desc, "31000");
    EXPECT_EQ(steps[2].recordIndex, 2);
}

TEST_F(MacroEditing, TheH70ReceivesItsMacrosOnSave)
{
    Emulator::V5udFirmware& h70 = Attach<V5udKeyboard>(DeviceType::kH70).Firmware();
    ASSERT_TRUE(m_library.OpenLibraryDevice(V5udKeyboard::kVendorId, V5udKeyboard::kProductId, nullptr));
    int id = 0;
    ASSERT_EQ(SaveMacro(Link(), m_store, 1, Draft("hello"), id), MacroSaveResult::Saved);
    // One macro: its address entry points just past the table.
    EXPECT_EQ(h70.macroArea[0], 4);
    EXPECT_GT(h70.macroArea[2], 1) << "a record with events";

    // Deleting from an H70 removes the macro and every one of its events from the store.
    ASSERT_TRUE(DeleteMacroAndUpload(Link(), m_store, 1, id));
    MacroRecord gone;
    EXPECT_FALSE(m_store.GetMacro(id, gone));
    EXPECT_EQ(m_store.CountMacroEvents(), 0);
}

TEST_F(MacroEditing, DeletingReuploadsTheQt70MacroTable)
{
    Attach<Emulator::Qt70Keyboard>(DeviceType::kQt70, Emulator::Qt70Firmware::Model::Qt70);
    int keep = 0, drop = 0;
    ASSERT_EQ(SaveMacro(Link(), m_store, 1, Draft("keep"), keep), MacroSaveResult::Saved);
    ASSERT_EQ(SaveMacro(Link(), m_store, 1, Draft("drop"), drop), MacroSaveResult::Saved);
    // Both saves reach the store while no report goes out.
    EXPECT_TRUE(Sent("set-feature").empty()) << "saving sends nothing to a QT70";
    ASSERT_TRUE(DeleteMacroAndUpload(Link(), m_store, 1, drop));
    EXPECT_FALSE(Sent("set-feature").empty()) << "deleting sends the remaining macro table";
    // A second delete of the same id returns false.
    EXPECT_FALSE(DeleteMacroAndUpload(Link(), m_store, 1, drop)) << "a macro that is gone";
}

// A save killed at any moment leaves the macro as it was or as saved, never a part of its
// steps: the saving process is killed while it saves a long macro over and over.
TEST(MacroSaving, AKillDuringALongSaveLeavesTheOldMacroOrTheNewOne)
{
    constexpr int kSteps = 10200;
    TestSupport::TempDir dir;
    // The directory is made before the fork so both processes find it.
    Platform::MakeDirectoryPath(dir / "db");
    DeviceList devices;
    LibraryContext library;
    const KeyboardLink link { DeviceType::kQt70, devices, library };
    const pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    // The child never leaves this loop and ends only by SIGKILL. Each round writes kSteps steps of
    // one key, A on even rounds and B on odd ones. The id goes into the draft after the first
    // save, so every later round edits the same macro.
    if (saver == 0) {
        ConfigDB store;
        store.OpenStore(dir.Path(), "VantorKeys");
        MacroDraft draft;
        draft.name = "long";
        for (int round = 0;; ++round) {
            draft.steps.clear();
            for (int i = 0; i < kSteps; ++i)
                draft.steps.push_back(MakeMacroStep(i % 2 ? MacroStepType::kKeyUp : MacroStepType::kKeyDown,
                    round % 2 ? 'B' : 'A'));
            int id = 0;
            SaveMacro(link, store, 1, draft, id);
            draft.macroId = id;
        }
    }
    // After 1.5 s of saving, SIGKILL stops the child wherever it is, and waitpid reaps it before
    // the store is reopened.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ::kill(saver, SIGKILL);
    ::waitpid(saver, nullptr, 0);

    ConfigDB store;
    ASSERT_TRUE(store.OpenStore(dir.Path(), "VantorKeys"));
    std::vector<MacroRecord> macros;
    store.ListMacros(macros);
    // At most one macro can exist, since every round after the first edits it. There is none if
    // the first save never completed.
    ASSERT_LE(macros.size(), 1u);
    if (macros.empty())
        return;
    std::vector<MacroEventRecord> events;
    // A whole save shows as exactly kSteps events, all with the first one's value; mixed values
    // would mean steps of two rounds.
    ASSERT_EQ(store.ListMacroEvents(macros[0].macroId, events), kSteps);
    for (const MacroEventRecord& event : events)
        ASSERT_EQ(event.value, events[0].value) << "steps of two saves mixed";
}

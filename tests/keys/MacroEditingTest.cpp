#include "tests/keys/KeyOperationsFixture.h"

#include "emulator/Qt70Keyboard.h"
#include "emulator/V5udKeyboard.h"
#include "vantordriver/keys/MacroEditing.h"

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>

namespace {

using Emulator::V5udKeyboard;

class MacroEditing : public KeyOperationsFixture {
protected:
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
    const std::tuple<std::string, std::string, int, int> cases[] = {
        { "", "", 1, 1 }, { "300", "20", 255, 20 }, { "0", "0", 1, 0 }, { "7", "99999", 7, 99999 },
    };
    for (const auto& [times, delay, storedTimes, storedDelay] : cases) {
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
    EXPECT_EQ(savedId, id);

    MacroRecord macro;
    ASSERT_TRUE(m_store.GetMacro(id, macro));
    EXPECT_EQ(macro.name, "renamed");
    std::vector<MacroEventRecord> steps;
    ASSERT_EQ(m_store.ListMacroEvents(id, steps), 3);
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
    EXPECT_TRUE(Sent("set-feature").empty()) << "saving sends nothing to a QT70";
    ASSERT_TRUE(DeleteMacroAndUpload(Link(), m_store, 1, drop));
    EXPECT_FALSE(Sent("set-feature").empty()) << "deleting sends the remaining macro table";
    EXPECT_FALSE(DeleteMacroAndUpload(Link(), m_store, 1, drop)) << "a macro that is gone";
}

// A save killed at any moment leaves the macro as it was or as saved, never a part of its
// steps: the saving process is killed while it saves a long macro over and over.
TEST(MacroSaving, AKillDuringALongSaveLeavesTheOldMacroOrTheNewOne)
{
    constexpr int kSteps = 10200;
    TestSupport::TempDir dir;
    Platform::MakeDirectoryPath(dir / "db");
    DeviceList devices;
    LibraryContext library;
    const KeyboardLink link { DeviceType::kQt70, devices, library };
    const pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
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
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ::kill(saver, SIGKILL);
    ::waitpid(saver, nullptr, 0);

    ConfigDB store;
    ASSERT_TRUE(store.OpenStore(dir.Path(), "VantorKeys"));
    std::vector<MacroRecord> macros;
    store.ListMacros(macros);
    ASSERT_LE(macros.size(), 1u);
    if (macros.empty())
        return;
    std::vector<MacroEventRecord> events;
    ASSERT_EQ(store.ListMacroEvents(macros[0].macroId, events), kSteps);
    for (const MacroEventRecord& event : events)
        ASSERT_EQ(event.value, events[0].value) << "steps of two saves mixed";
}

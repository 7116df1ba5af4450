/*
 * Tests of VantorController's profile operations on emulated keyboards: choosing, showing and
 * applying profiles, light modes, game locks, resets, and refusals when no keyboard is there. Each
 * test starts a controller for a model number through ControllerFixture::StartWith and often
 * clears m_trace first, so only the reports of the step under test are counted. It then checks
 * three things: the stored config read back through Config, the emulated keyboard's bytes, and the
 * fields the fake view recorded. Tests that loop over models reset m_controller at the end of each
 * pass so the next StartWith begins from a fresh controller.
 */
#include "tests/shell/ControllerFixture.h"

#include "vantordriver/keys/KeyActions.h"

#include <algorithm>

namespace {

using StartMode = VantorController::StartMode;

// Text ids the fake view records in toasts when the controller shows a message.
constexpr int kTextConnectDevice = 502, kTextResetDone = 503, kTextReadOnlyProfile = 40;

// Adds a counter of writing reports, so tests can allow reads and still demand that nothing was
// changed.
class ProfileOperations : public ControllerFixture {
protected:
    // Reports that change something on an H70: every table command below 0x80 (the
    // reads have the flag 0x80 set).
    size_t H70Writes() const
    {
        const auto reports = m_trace.Reports("set-feature");
        // Byte 1 holds the table command, so a report of one byte or less carries none and is not
        // counted. A read such as 0x81 is skipped, while a write such as 0x05 counts.
        return std::ranges::count_if(reports, [](const auto& report) { return report.bytes.size() > 1 && report.bytes[1] < 0x80; });
    }
};

TEST_F(ProfileOperations, H70RotatingWindmillIsStoredAs15AndReloadsChecked)
{
    VantorController& controller = StartWith(301);
    EXPECT_EQ(m_view.checkedLightMode, 101) << "a new profile shows mode 1";
    // Button 114 stands for mode 15, so profile 1 stores "15" and the keyboard's config byte 10
    // becomes 15.
    ASSERT_TRUE(controller.LightModes().ChooseButton(114));
    EXPECT_EQ(Config(1, "lightmode"), "15");
    EXPECT_EQ(H70().config[10], 15);

    // Profile 2 has no stored mode and sends 1. Byte 30 holds the keyboard's profile index counted
    // from 0, so 1 is profile B.
    ASSERT_TRUE(controller.ChooseProfile(2));
    EXPECT_EQ(m_view.checkedLightMode, 101);
    EXPECT_EQ(H70().config[10], 1);
    EXPECT_EQ(H70().config[30], 1) << "the keyboard is on profile B";

    // Coming back reloads "15" from the store, so the check moves to button 114 again and the
    // keyboard gets 15.
    ASSERT_TRUE(controller.ChooseProfile(1));
    EXPECT_EQ(m_view.checkedLightMode, 114);
    EXPECT_EQ(controller.LightModes().CurrentMode(), 15);
    EXPECT_EQ(H70().config[10], 15);

    // The keyboard goes back to profile B by itself, then to A: the button follows
    // the mode, 15 is "Rotating windmill" (114), not 115.
    controller.ShowProfile(2);
    EXPECT_EQ(m_view.checkedLightMode, 101);
    controller.ShowProfile(1);
    EXPECT_EQ(m_view.checkedLightMode, 114);
    EXPECT_FALSE(controller.LightModes().ChooseButton(72)) << "a QT60 button is none of the H70's";

    // By number, as a command line names it.
    EXPECT_FALSE(controller.LightModes().ChooseMode(14));
    // Mode 14 is refused, and mode 16 checks button 115. Buttons therefore do not simply add 100
    // to the mode (101 is 1 and 111 is 11, but 114 is 15).
    ASSERT_TRUE(controller.LightModes().ChooseMode(16));
    EXPECT_EQ(m_view.checkedLightMode, 115);
    EXPECT_EQ(Config(1, "lightmode"), "16");
}

TEST_F(ProfileOperations, UnreadableStoredModeChecksNothing)
{
    struct Case {
        int type;
        bool sendsModeZero;
    };
    // Each case names a model and whether applying the unreadable mode still sends a mode 0 to the
    // keyboard; only model 101 does.
    for (const Case& c : { Case { 102, false }, Case { 201, false }, Case { 101, true } }) {
        SCOPED_TRACE(c.type);
        VantorController& controller = StartWith(c.type);
        // "dim" is not a number, so the stored mode cannot be read. The view then checks no button
        // and the current mode reads 0.
        controller.Store().SetConfig(1, "lightmode", "dim");
        m_trace.Clear();
        controller.ApplyProfile(1);
        EXPECT_EQ(m_view.checkedLightMode, 0);
        EXPECT_EQ(controller.LightModes().CurrentMode(), 0);
        // For 101 a send is counted only when the emulated keyboard's mode reads 0 and it recorded
        // at least one transfer. The other models' cases expect this to be false.
        const bool modeSent = c.type == 101 && Qt70().lightMode == 0 && !Qt70().transfers.empty();
        EXPECT_EQ(modeSent, c.sendsModeZero);
        // Dropping the controller lets the next pass start a different model from scratch.
        m_controller.reset();
    }
}

TEST_F(ProfileOperations, H70GameLockRewritesOnlyItsBytes)
{
    VantorController& controller = StartWith(301);
    // An unrelated byte gets a nonzero mark, so a lock that rewrote the whole config from defaults
    // would show up in the byte loop below.
    H70().config[40] = 0x5A;
    const auto before = H70().config;
    controller.SetGameLock(GameLock::WindowsKey, true);
    EXPECT_EQ(Config(1, "disable_win"), "1");
    // Only byte 15 may change (to 1); every other byte, byte 40 included, must keep its earlier
    // value.
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(H70().config[i], i == 15 ? 1 : before[i]) << "byte " << i;

    // The Alt+F4 lock lands in byte 32. Profile B then shows both locks off, and returning to A
    // brings both back from the store.
    controller.SetGameLock(GameLock::AltF4, true);
    ASSERT_TRUE(controller.ChooseProfile(2));
    EXPECT_EQ(m_view.gameLocks, GameLocks {}) << "profile B has its own switches";
    EXPECT_EQ(H70().config[15], 0);
    EXPECT_EQ(H70().config[32], 0);
    ASSERT_TRUE(controller.ChooseProfile(1));
    EXPECT_EQ(m_view.gameLocks, (GameLocks { .windowsKey = true, .altF4 = true }));
    EXPECT_EQ(H70().config[15], 1);
    EXPECT_EQ(H70().config[32], 1);
}

TEST_F(ProfileOperations, ApplyingAProfileSendsWhatIsStoredAndMarksItsKeys)
{
    VantorController& controller = StartWith(301);
    KeyAssignmentRecord assignment;
    assignment.profile = 3;
    // Key 0x05 on profile 3 gets a multimedia action. The stored mode "7" and the Alt+Tab lock are
    // set before the profile is chosen, so choosing must send them.
    assignment.keyCode = 0x05;
    assignment.macroType = MacroType::kMultimedia;
    assignment.macroValue = 630;
    assignment.macroDesc = "Play/Pause";
    ASSERT_GT(controller.Store().SetKeyAssignment(assignment), 0);
    controller.Store().SetConfig(3, "lightmode", "7");
    controller.Store().SetConfig(3, "disable_alttab", "1");

    ASSERT_TRUE(controller.ChooseProfile(3));
    // Profile C is index 2, mode 7 goes to byte 10 and the Alt+Tab lock to byte 31.
    EXPECT_EQ(H70().config[30], 2);
    EXPECT_EQ(H70().config[10], 7);
    EXPECT_EQ(H70().config[31], 1);
    // A key matrix of slot 2 that is not all zero shows that the assignment was written for
    // profile C.
    EXPECT_NE(H70().MatrixOf(2, 0), (std::array<uint8_t, Emulator::V5udFirmware::kMatrixSize> {}));
    EXPECT_EQ(m_view.keyMarks, (std::vector<KeyMark> { { 0x05, "Play/Pause" } }));
    EXPECT_EQ(m_view.profileTitle, "Profile C");
    // The chosen profile is also saved in the program settings under this model's number.
    EXPECT_EQ(ProgramSettings::ReadCurrentProfile(301), 3);
}

TEST_F(ProfileOperations, ProfileEIsShownButNotSent)
{
    VantorController& controller = StartWith(301);
    m_trace.Clear();
    // Profile E is accepted and shown with the read-only toast, yet no writing report goes out.
    // Profile 6 is refused.
    ASSERT_TRUE(controller.ChooseProfile(5));
    EXPECT_EQ(controller.CurrentProfile(), 5);
    EXPECT_EQ(m_view.profileTitle, "Profile E");
    EXPECT_EQ(m_view.toasts.back(), kTextReadOnlyProfile);
    EXPECT_EQ(H70Writes(), 0u);
    EXPECT_FALSE(controller.ChooseProfile(6));
}

TEST_F(ProfileOperations, OnlyTheProfilesTheMenuOffers)
{
    struct Case {
        int type;
        int profile;
        bool taken;
    };
    // Each case is a model, a profile to choose, and whether the menu offers it: 102 takes 4 but
    // not 5, 201 refuses 2, and 103 refuses even 1.
    for (const Case& c : { Case { 102, 4, true }, Case { 102, 5, false }, Case { 201, 2, false }, Case { 103, 1, false } }) {
        SCOPED_TRACE(c.type);
        VantorController& controller = StartWith(c.type);
        const int before = controller.CurrentProfile();
        EXPECT_EQ(controller.ChooseProfile(c.profile), c.taken) << "profile " << c.profile;
        // A refused choice must leave the current profile as it was.
        EXPECT_EQ(controller.CurrentProfile(), c.taken ? c.profile : before);
        m_controller.reset();
    }
}

TEST_F(ProfileOperations, AttachingForOneCommandSendsNothing)
{
    m_trace.Clear();
    // Starting only to show the profile may read from the keyboard (H70Writes ignores reads) but
    // must write nothing, and the view still checks mode 1.
    VantorController& controller = StartWith(301, StartMode::ShowProfile);
    EXPECT_EQ(H70Writes(), 0u);
    EXPECT_EQ(m_view.checkedLightMode, 101);
    EXPECT_TRUE(controller.DevicePresent());
    m_controller.reset();

    m_trace.Clear();
    // For model 101 even reads are absent in ShowProfile mode, while ApplyProfile mode sends
    // reports.
    StartWith(101, StartMode::ShowProfile);
    EXPECT_TRUE(m_trace.Reports("set-feature").empty());
    m_controller.reset();
    StartWith(101, StartMode::ApplyProfile);
    EXPECT_FALSE(m_trace.Reports("set-feature").empty()) << "the window sends the profile";
}

TEST_F(ProfileOperations, H70ResetLeavesEveryProfileAtElevenWithoutMacros)
{
    VantorController& controller = StartWith(301);
    // Every profile gets a different mode (2 to 6) and the colour tables are filled with 0x44, so
    // the reset must visibly restore each of them.
    for (int profile = 1; profile <= 5; ++profile)
        controller.Store().SetConfig(profile, "lightmode", std::to_string(profile + 1));
    controller.Store().AddMacro("m", 1, 1, 0);
    ASSERT_TRUE(controller.ChooseProfile(3));
    for (auto& table : H70().colourTables)
        table.fill(0x44);
    m_view.toasts.clear();

    ASSERT_TRUE(controller.ResetConfiguration());
    for (int profile = 1; profile <= 5; ++profile)
        EXPECT_EQ(Config(profile, "lightmode"), "11") << profile;
    std::vector<MacroRecord> macros;
    EXPECT_EQ(controller.Store().ListMacros(macros), 0);
    // The macro list reloads exactly once, and only the reset toast appears because the toasts
    // were cleared before.
    EXPECT_EQ(m_view.macroListReloads, 1);
    EXPECT_EQ(controller.CurrentProfile(), 1);
    EXPECT_EQ(ProgramSettings::ReadCurrentProfile(301), 1);
    EXPECT_EQ(m_view.profileTitle, "Profile A");
    EXPECT_EQ(H70().config[30], 0) << "profile A on the keyboard";
    EXPECT_EQ(H70().config[10], 11);
    // Mode 11 is shown as button 111, and profile A is index 0 on the keyboard.
    EXPECT_EQ(m_view.checkedLightMode, 111);
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_TRUE(std::ranges::all_of(H70().colourTables[slot], [](uint8_t b) { return b == 0; })) << slot;
    EXPECT_EQ(m_view.toasts, std::vector<int> { kTextResetDone });
}

TEST_F(ProfileOperations, Qt60ResetSequenceThenProfileA)
{
    VantorController& controller = StartWith(102);
    KeyAssignmentRecord assignment;
    assignment.profile = 1;
    assignment.keyCode = 0x04;
    assignment.macroType = MacroType::kMultimedia;
    assignment.macroValue = 630;
    ASSERT_GT(controller.Store().SetKeyAssignment(assignment), 0);
    controller.Store().SetConfig(2, "lightmode", "5");
    // Slot 185 holds a macro on the keyboard before the reset, so the reset has to clear it there.
    Qt60().macroSlots[185] = { 0x84, 0x04, 0x00 };
    m_trace.Clear();

    ASSERT_TRUE(controller.ResetConfiguration());

    // Report id, p4 and p8 of each report: the command and its argument.
    std::vector<std::array<int, 3>> shapes;
    for (const auto& report : m_trace.Reports("set-feature"))
        shapes.push_back({ report.bytes[0], report.bytes[4], report.bytes[8] });
    std::vector<std::array<int, 3>> expected;
    // Profiles 1 to 4 are each selected and then get the same pair of commands after them. Profile
    // 1 also resets its assigned key, whose argument is taken from the trace itself, so only its
    // place in the order is checked.
    for (int profile = 1; profile <= 4; ++profile) {
        expected.push_back({ 0x02, 0x05, profile });
        if (profile == 1)
            expected.push_back({ 0x03, shapes.size() > 1 ? shapes[1][1] : -1, 0 }); // key A to its default
        expected.push_back({ 0x02, 0x06, 0xC9 });
        expected.push_back({ 0x05, 0xC9, 0 });
    }
    // Slots 181 to 197 (17 of them) each get a report. Slot 185, the only one holding data, also
    // gets a 0x04 report.
    for (int slot = 181; slot <= 197; ++slot) {
        expected.push_back({ 0x02, slot, 0 });
        if (slot == 185)
            expected.push_back({ 0x04, slot, 0 });
    }
    expected.push_back({ 0x02, 0x05, 1 }); // then profile A applied
    expected.push_back({ 0x02, 0x06, 0xD3 });
    EXPECT_EQ(shapes, expected);

    // All five stored profiles read mode "1", even though only four were selected on the keyboard.
    for (int profile = 1; profile <= 5; ++profile)
        EXPECT_EQ(Config(profile, "lightmode"), "1");
    std::vector<KeyAssignmentRecord> assignments;
    EXPECT_EQ(controller.Store().ListKeyAssignments(1, assignments), 0);
    EXPECT_TRUE(Qt60().macroSlots.empty());
    EXPECT_EQ(Qt60().activeProfile, 1);
}

TEST_F(ProfileOperations, ResetOfASingleProfileModel)
{
    VantorController& controller = StartWith(201);
    controller.Store().SetConfig(1, "lightmode", "9");
    controller.Store().AddMacro("m", 1, 1, 0);
    ASSERT_TRUE(controller.ResetConfiguration());
    EXPECT_EQ(Config(1, "lightmode"), "1");
    std::vector<MacroRecord> macros;
    EXPECT_EQ(controller.Store().ListMacros(macros), 0) << "every macro, not only profile 1's";
    EXPECT_EQ(Qt80().lightMode, 1);
}

TEST_F(ProfileOperations, ActionsThatNeedAKeyboardSayConnect)
{
    // The controller is built and started directly instead of through StartWith. Each of the three
    // actions then fails with the connect text, nothing is sent, and the profile stays 1.
    m_controller = std::make_unique<VantorController>(m_devices, m_library, m_view, m_home.Dir() / "app/");
    m_controller->Start(EmulatedModels());
    m_trace.Clear();
    EXPECT_FALSE(m_controller->ResetConfiguration());
    EXPECT_FALSE(m_controller->ChooseProfile(2));
    EXPECT_EQ(m_controller->CustomLight().PaintKeys({ { 0x04, 0xFF } }), DeviceOpStatus::NoKeyboard);
    EXPECT_EQ(m_view.toasts, (std::vector<int> { kTextConnectDevice, kTextConnectDevice, kTextConnectDevice }));
    EXPECT_EQ(m_controller->CurrentProfile(), 1);
    EXPECT_TRUE(m_trace.Reports().empty());
}

} // namespace

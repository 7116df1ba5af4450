/*
 * Tests how the controller finds keyboards: at start, through hot-plug events, through model
 * entries added in settings, and through its poll and firmware timers. Controller() builds the
 * controller lazily, so the hot-plug monitor can be a member whose callback forwards arrivals and
 * removals to it. Constructing an emulated keyboard plugs it in and destroying it unplugs it. The
 * controller sees these changes only when DeliverHotplug dispatches the monitor.
 */
#include "emulator/V5udKeyboard.h"
#include "platform/core/Files.h"
#include "platform/core/SettingsStore.h"
#include "platform/hid/HotplugMonitor.h"
#include "platform/hid/VirtualDevice.h"
#include "tests/shell/FakeControllerView.h"
#include "tests/support/EmulatedKeyboardRig.h"
#include "vantordriver/shell/ProgramSettings.h"
#include "vantordriver/shell/Texts.h"
#include "vantordriver/shell/VantorController.h"
#include "vantordriver/store/DataFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>
#include <thread>

namespace {

using Platform::Hid::HotplugChange;
using Platform::Hid::HotplugEvent;

// These are the text ids of the connect and disconnect toasts.
constexpr int kConnected = 500, kDisconnected = 501;

class DetectionTest : public ::testing::Test, protected TestSupport::EmulatedKeyboardRig {
protected:
    DetectionTest()
    {
        SetDataFolder(m_home.Dir() / "data/");
        CreateStoreFolder();
        ProgramSettings::ReadLanguage(); // start-up creates the program key
        SetUiLanguage(kLanguageEnglish);
    }
    ~DetectionTest() override { SetDataFolder(""); }

    // The controller is built on first use, so a test can set up keyboards or settings before
    // construction; the firmware test resets it to start each case afresh.
    VantorController& Controller()
    {
        if (!m_controller)
            m_controller = std::make_unique<VantorController>(m_devices, m_library, m_view, m_home.Dir() / "app/");
        return *m_controller;
    }

    // Hot-plug events reach the controller as the window's loop would hand them over.
    void DeliverHotplug()
    {
        // Hands the monitor's events to the controller on the test thread; without this call,
        // plugging changes nothing the controller sees.
        m_monitor.Dispatch();
    }

    void InstallUpdater()
    {
        const std::string folder = m_home.Dir() / "app/firmware/";
        ASSERT_TRUE(Platform::MakeDirectoryPath(folder));
        // The script creates a file named started in its own folder when it runs, and
        // UpdaterStarted waits for that file.
        const std::string updater = folder + "QT70-2.0-QF520-20230518";
        ASSERT_TRUE(Platform::WriteFileAtomically(updater, "#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n"));
        // Without the execute bits, the script could not be started as a program.
        ASSERT_EQ(::chmod(updater.c_str(), 0755), 0);
    }

    bool UpdaterStarted()
    {
        const std::string marker = m_home.Dir() / "app/firmware/started";
        // Waits up to 300 checks 10 ms apart, about three seconds, because the started file
        // appears only once the script has run.
        for (int i = 0; i < 300 && !Platform::PathExists(marker); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return Platform::PathExists(marker);
    }

    FakeControllerView m_view;
    // Listens on the virtual bus the rig chose before it.
    Platform::Hid::HotplugMonitor m_monitor { [this](const HotplugEvent& event) {
        // Every change that is not an arrival is treated as a removal.
        if (event.change == HotplugChange::Arrival)
            Controller().OnInterfaceArrival(event.interfaceName);
        else
            Controller().OnInterfaceRemoval(event.interfaceName);
    } };
    std::unique_ptr<VantorController> m_controller;
};

} // namespace

TEST_F(DetectionTest, StartWithoutKeyboardShowsTheLastModelOrTheQt80)
{
    Controller().Start(BuildModelTable());
    // With no keyboard and no remembered model, the Qt80 type 201 is shown and profile 1 is
    // applied to the view, with no toast.
    EXPECT_EQ(Controller().DeviceType(), 201);
    EXPECT_FALSE(Controller().DevicePresent());
    EXPECT_TRUE(m_view.toasts.empty());
    EXPECT_EQ(m_view.modelTitle, "VANTOR QT80");
    EXPECT_EQ(m_view.applied, (std::vector<std::pair<int, int>> { { 201, 1 } }));
    EXPECT_EQ(ProgramSettings::ReadCurrentProfile(201), 1) << "the missing profile is written back";
    // The poll timer runs every 2000 ms even with no keyboard, while the store stays closed.
    EXPECT_EQ(m_view.timers.at(VantorController::kPollTimer), 2000u);
    EXPECT_FALSE(Controller().Store().IsStoreOpen());
}

TEST_F(DetectionTest, KeyboardPresentAtStartIsTakenSilently)
{
    Emulator::V5udKeyboard keyboard;
    // Config byte 30 holds the keyboard's zero-based profile, so 2 becomes the controller's
    // profile 3.
    keyboard.Firmware().config[30] = 2; // the keyboard is on profile C
    Controller().Start(BuildModelTable());
    EXPECT_EQ(Controller().DeviceType(), 301);
    EXPECT_TRUE(Controller().DevicePresent());
    EXPECT_TRUE(m_view.toasts.empty());
    EXPECT_EQ(ProgramSettings::ReadDevType(), 301);
    EXPECT_TRUE(Controller().Store().IsStoreOpen());
    // Type 301 opens the VantorQT70 store in the data folder.
    EXPECT_EQ(Controller().Store().Path(), StoreFilePath(DataFolder(), "VantorQT70"));
    EXPECT_TRUE(m_library.IsReady());
    EXPECT_EQ(Controller().CurrentProfile(), 3);
    EXPECT_EQ(m_view.modelTitle, "HOLM H70");
    EXPECT_EQ(m_view.modelColour, 0xFF00BA00u);
    EXPECT_EQ(m_view.connectionImage, "sysbtn_usb.png");
    // A keyboard present at start also arms the firmware-check timer.
    EXPECT_EQ(m_view.timers.count(VantorController::kFirmwareTimer), 1u);
}

TEST_F(DetectionTest, PlugAndUnplugWhileRunning)
{
    Controller().Start(BuildModelTable());
    m_view.applied.clear();

    auto keyboard = std::make_unique<Emulator::V5udKeyboard>();
    DeliverHotplug();
    // The emulated keyboard arrives on both interfaces, yet only one connect toast is shown and
    // one profile is applied.
    EXPECT_EQ(m_view.toasts, std::vector<int> { kConnected }) << "both interfaces arrive, one announcement";
    EXPECT_EQ(Controller().DeviceType(), 301);
    EXPECT_EQ(m_view.applied.size(), 1u);
    EXPECT_EQ(m_view.applied.front().first, 301);

    keyboard.reset();
    DeliverHotplug();
    EXPECT_EQ(m_view.toasts, (std::vector<int> { kConnected, kDisconnected }));
    // Removal resets the type to 0 and closes the store, but the remembered type stays 301.
    EXPECT_EQ(Controller().DeviceType(), 0);
    EXPECT_FALSE(Controller().DevicePresent());
    EXPECT_FALSE(Controller().Store().IsStoreOpen());
    EXPECT_EQ(m_view.modelColour, 0xFF646464u);
    EXPECT_EQ(m_view.connectionImage, "sysbtn_usb_none.png");
    EXPECT_EQ(ProgramSettings::ReadDevType(), 301) << "the last model is remembered for the next start";
}

TEST_F(DetectionTest, HotplugFilter)
{
    Controller().Start(BuildModelTable());
    // Same ids, but no 520-byte feature report: no detection.
    Platform::Hid::VirtualDevice lookalike({ 0x258A, 0x010C, 0x0100, "x", "x" });
    Platform::Hid::VirtualInterface plain;
    plain.interfaceNumber = 1;
    plain.usagePage = 0xFF00;
    plain.usage = 1;
    plain.featureReportLength = 65;
    lookalike.AddInterface(plain);
    lookalike.Plug();
    DeliverHotplug();
    EXPECT_TRUE(m_view.toasts.empty());
    EXPECT_FALSE(Controller().DevicePresent());
    // The lookalike is unplugged and its removal dispatched first, so it does not mix with the
    // real keyboard's arrival.
    lookalike.Unplug();
    DeliverHotplug();

    Emulator::V5udKeyboard keyboard;
    DeliverHotplug();
    ASSERT_EQ(m_view.toasts.size(), 1u);

    // A removal that does not name interface 0 is ignored, even if the keyboard is gone.
    Controller().OnInterfaceRemoval("hid#vid_258a&pid_010c&mi_01#vhid99");
    EXPECT_EQ(m_view.toasts.size(), 1u);
    Controller().OnInterfaceRemoval("hid#vid_1234&pid_5678&mi_00#vhid98");
    EXPECT_EQ(m_view.toasts.size(), 1u);
}

TEST_F(DetectionTest, UserAddedModelIsDetectedWithItsType)
{
    Platform::SettingsKey models;
    ASSERT_EQ(Platform::SettingsKey::Create("Models", models), Platform::SettingsResult::Ok);
    // An entry holds the type, the hex vendor id, the hex product id and an interface tag; the
    // broken entry cannot be parsed and is dropped, which leaves two rows in the table.
    ASSERT_EQ(models.Set("VANTOR QT80", "201,258A,00C4,mi_01"), Platform::SettingsResult::Ok);
    ASSERT_EQ(models.Set("broken", "201,xyz"), Platform::SettingsResult::Ok);
    const auto table = BuildModelTable();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1].deviceType, 201);
    EXPECT_EQ(table[1].productId, 0x00C4);

    Controller().Start(table);
    Platform::Hid::VirtualDevice qt80({ 0x258A, 0x00C4, 0x0100, "Vantor", "QT80" });
    // Unlike the lookalike, this interface 1 has 65-byte input and output reports and matches the
    // entry's mi_01 tag.
    Platform::Hid::VirtualInterface command;
    command.interfaceNumber = 1;
    command.usagePage = 0xFF00;
    command.usage = 1;
    command.inputReportLength = 65;
    command.outputReportLength = 65;
    qt80.AddInterface(command);
    qt80.Plug();
    DeliverHotplug();
    EXPECT_EQ(Controller().DeviceType(), 201);
    EXPECT_EQ(m_view.toasts, std::vector<int> { kConnected });
    // A detected type 201 opens the VantorQT80 store.
    EXPECT_EQ(Controller().Store().Path(), StoreFilePath(DataFolder(), "VantorQT80"));
}

TEST_F(DetectionTest, FirmwareCheckStartsTheUpdaterForOldVersions)
{
    InstallUpdater();
    // Releases below 0x0900 start the updater; release 0x0900 does not.
    const std::pair<uint16_t, bool> cases[] = { { 0x0899, true }, { 0x08A0, true }, { 0x0900, false } };
    for (const auto& [release, starts] : cases) {
        SCOPED_TRACE(release);
        ::unlink((m_home.Dir() / "app/firmware/started").c_str());
        Emulator::V5udKeyboard keyboard(release);
        // Each case gets a fresh view and controller, so timers and endedWith reflect only this
        // start.
        m_view = FakeControllerView();
        m_controller.reset();
        Controller().Start(BuildModelTable());
        ASSERT_EQ(m_view.timers.count(VantorController::kFirmwareTimer), 1u);
        // Firing the timer by hand stands in for the view's timer elapsing; the timer is killed
        // after this one run.
        Controller().OnTimer(VantorController::kFirmwareTimer);
        EXPECT_EQ(m_view.timers.count(VantorController::kFirmwareTimer), 0u) << "one-shot";
        // EndProgram is called with 0 once the updater starts; -1 is the fake's value when the
        // program was never ended.
        EXPECT_EQ(m_view.endedWith, starts ? 0 : -1);
        if (starts) {
            EXPECT_TRUE(UpdaterStarted());
        }
    }
}

TEST_F(DetectionTest, PollPicksUpTheKeyboardsOwnProfileChange)
{
    Emulator::V5udKeyboard keyboard;
    Controller().Start(BuildModelTable());
    EXPECT_EQ(Controller().CurrentProfile(), 1);

    keyboard.Firmware().config[30] = 3;
    // A hidden view and a busy poll each keep the poll from following the keyboard's profile.
    m_view.visible = false;
    Controller().OnTimer(VantorController::kPollTimer);
    EXPECT_TRUE(m_view.shownProfiles.empty()) << "not followed while hidden";

    m_view.visible = true;
    Controller().SetPollBusy(true);
    Controller().OnTimer(VantorController::kPollTimer);
    EXPECT_TRUE(m_view.shownProfiles.empty()) << "a long upload keeps the poll out";
    Controller().SetPollBusy(false);

    Controller().OnTimer(VantorController::kPollTimer);
    // Config byte 3 is profile D, number 4, which is shown, made current and saved for type 301.
    EXPECT_EQ(m_view.shownProfiles, std::vector<int> { 4 });
    EXPECT_EQ(Controller().CurrentProfile(), 4);
    EXPECT_EQ(ProgramSettings::ReadCurrentProfile(301), 4);
    EXPECT_EQ(m_view.profileTitle, "Profile D");
    Controller().OnTimer(VantorController::kPollTimer);
    // A second poll with the keyboard's profile unchanged shows nothing new.
    EXPECT_EQ(m_view.shownProfiles.size(), 1u) << "no change, nothing shown";
}

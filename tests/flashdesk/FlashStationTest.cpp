/*
 * Tests FlashStation, which scans for boot loaders and keyboards, gives them slots and runs one
 * flashing worker per slot. The usual call order is Scan, AssignSlots, one of the Start methods,
 * then WaitForRuns before reading Counters or Slot; a later Scan followed by FreeAbsentSlots frees
 * the slots whose device has left. RecordingStation keeps what the station reports for each slot
 * behind a mutex, since those calls arrive from the workers' threads. Each test creates emulated
 * boot loaders or keyboards on the virtual HID backend with a virtual clock in scope.
 */
#include "emulator/BootLoader.h"
#include "emulator/FlashableKeyboard.h"
#include "flashdesk/FlashStation.h"
#include "platform/core/Clock.h"
#include "platform/hid/BackendSelection.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace Flashdesk;
using Emulator::BootLoader;

namespace {

// What the slots told the window, collected from the workers' threads.
class RecordingStation final : public StationObserver {
public:
    void SlotAssigned(size_t slot, bool identified, int remaining) override
    {
        std::lock_guard lock(m_mutex);
        // Stores the remaining count for an identified chip and -1 otherwise, so one map answers
        // both questions.
        assigned[slot] = identified ? remaining : -1;
    }
    void SlotStatus(size_t slot, FlashStatus status) override
    {
        std::lock_guard lock(m_mutex);
        statuses[slot].push_back(status);
    }
    void RunEnded(size_t slot, FlashResult result, uint16_t serialNumber, RunCounters) override
    {
        std::lock_guard lock(m_mutex);
        // A repeated run on the same slot overwrites its earlier result and serial.
        results[slot] = result;
        serials[slot] = serialNumber;
    }
    void KeyboardVersion(const std::string& version) override
    {
        std::lock_guard lock(m_mutex);
        versions.push_back(version);
    }

    std::map<size_t, int> assigned; // remaining count, -1 when not identified
    std::map<size_t, std::vector<FlashStatus>> statuses;
    std::map<size_t, FlashResult> results;
    std::map<size_t, uint16_t> serials;
    std::vector<std::string> versions;

private:
    std::mutex m_mutex;
};

std::vector<uint8_t> Image(size_t length)
{
    std::vector<uint8_t> image(length);
    for (size_t i = 0; i < length; ++i)
        image[i] = static_cast<uint8_t>(i ^ (i >> 8));
    return image;
}

uint16_t SerialIn(const BootLoader& loader)
{
    const std::array<uint8_t, 8> block = loader.ConfigurationBlock();
    // Bytes 6 and 7 of the configuration block hold the serial number, high byte first.
    return static_cast<uint16_t>(block[6] << 8 | block[7]);
}

class FlashStationTest : public ::testing::Test {
protected:
    FlashStationTest() { Platform::Hid::UseBackend(Platform::Hid::BackendKind::Virtual); }

    Platform::VirtualClock m_clock;
    Platform::ScopedClock m_clockScope { m_clock };
    RecordingStation m_observer;
    const std::vector<uint8_t> m_image = Image(7000);
    // Vendor 0x258A, product 0x010C and orientation index 1, which the test below expects written
    // as code 2.
    const StationSettings m_settings { 0x258A, 0x010C, true, 1 };
};

} // namespace

TEST_F(FlashStationTest, SixteenBootLoadersAreFlashedInParallel)
{
    std::vector<std::unique_ptr<BootLoader>> loaders;
    for (int i = 0; i < 16; ++i)
        loaders.push_back(std::make_unique<BootLoader>());
    // This chip starts with a counter that leaves 5 programmings instead of 8.
    loaders[3]->SetProgrammingCounter(0x07);

    FlashStation station(m_image, m_settings, m_observer);
    // Scan counts the 16 boot loaders created above.
    EXPECT_EQ(station.Scan(), 16u);
    station.AssignSlots();
    EXPECT_EQ(m_observer.assigned.size(), 16u);
    EXPECT_EQ(m_observer.assigned[0], 8);
    EXPECT_EQ(m_observer.assigned[3], 5) << "TimesLeft of a chip programmed three times";
    // Every slot is idle after AssignSlots, so all 16 runs start at once.
    EXPECT_EQ(station.StartAllIdle(), 16u);
    station.WaitForRuns();

    EXPECT_EQ(station.Counters().successes, 16);
    EXPECT_EQ(station.Counters().failures, 0);
    for (size_t i = 0; i < loaders.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loaders[i]->Flash(0, m_image.size()), m_image);
        EXPECT_EQ(SerialIn(*loaders[i]), i + 1) << "slot i writes serial number i + 1";
        EXPECT_EQ(loaders[i]->ConfigurationBlock()[4], 2) << "orientation index 1 as code 2";
        EXPECT_EQ(m_observer.statuses[i].back(), FlashStatus::Success);
        EXPECT_EQ(station.Slot(i).state, SlotState::Idle);
        // After a run a slot's next serial grows by the number of boot loaders found, 16, so slots
        // never hand out the same number.
        EXPECT_EQ(station.Slot(i).serialNumber, i + 1 + 16) << "each slot moves on by the boot loaders found";
    }
}

TEST_F(FlashStationTest, BootLoaderVanishingMidWriteFailsOnlyItsSlot)
{
    BootLoader first;
    BootLoader vanishing;
    BootLoader third;
    vanishing.UnplugAfterDataReports(2);
    // The empty callback keeps this loader on the bus after it starts its firmware, so the later
    // scan still finds it.
    first.OnStartFirmware([] {}); // stays on the bus after its run
    FlashStation station(m_image, m_settings, m_observer);
    station.Scan();
    station.AssignSlots();
    EXPECT_EQ(station.StartAllIdle(), 3u);
    station.WaitForRuns();

    EXPECT_EQ(station.Counters().successes, 2);
    EXPECT_EQ(station.Counters().failures, 1);
    EXPECT_EQ(m_observer.results[1], FlashResult::Failed);
    EXPECT_EQ(m_observer.statuses[1].back(), FlashStatus::WriteFailed);
    EXPECT_EQ(first.Flash(0, m_image.size()), m_image);
    EXPECT_EQ(third.Flash(0, m_image.size()), m_image);
    // Slot 1 still offers serial 2 for its next run, because its run failed.
    EXPECT_EQ(station.Slot(1).serialNumber, 2) << "a failed run keeps its serial number";
    // Slot 2 used 3 and moves on by the three boot loaders found.
    EXPECT_EQ(station.Slot(2).serialNumber, 3 + 3);

    // The removals free their slots; a boot loader still present keeps its own.
    station.Scan();
    station.FreeAbsentSlots();
    EXPECT_EQ(station.Slot(0).state, SlotState::Idle);
    EXPECT_EQ(station.Slot(1).state, SlotState::Free);
    EXPECT_EQ(station.Slot(2).state, SlotState::Free);
}

TEST_F(FlashStationTest, KeyboardInNormalModeIsSwitchedAndFlashed)
{
    Emulator::FlashableKeyboard keyboard;
    FlashStation station(m_image, m_settings, m_observer);
    // A keyboard in normal mode is only switched by this scan; its boot loader shows up on the
    // next one.
    EXPECT_EQ(station.Scan(), 0u) << "the first scan only sends the keyboard to its boot loader";
    EXPECT_EQ(m_observer.versions, std::vector<std::string> { "0899" });
    EXPECT_EQ(station.Scan(), 1u);
    station.AssignSlots();
    station.StartAllIdle();
    station.WaitForRuns();

    EXPECT_EQ(station.Counters().successes, 1);
    EXPECT_EQ(keyboard.Loader().Flash(0, m_image.size()), m_image);
    // Exactly one switch, so the second scan did not switch the keyboard again.
    EXPECT_EQ(keyboard.Switches(), 1);
    EXPECT_TRUE(keyboard.Device().IsPlugged()) << "the keyboard restarts with its new firmware";
}

// A keyboard that has just been flashed restarts in normal mode; a scan told to leave
// keyboards alone must not send it back into its boot loader for another run.
TEST_F(FlashStationTest, ScanThatLeavesKeyboardsOnlyReportsThem)
{
    Emulator::FlashableKeyboard keyboard;
    FlashStation station(m_image, m_settings, m_observer);
    // Both scans find nothing to flash, because the keyboard is never switched.
    EXPECT_EQ(station.Scan(KeyboardSwitching::Leave), 0u);
    EXPECT_EQ(station.Scan(KeyboardSwitching::Leave), 0u);
    EXPECT_EQ(keyboard.Switches(), 0);
    EXPECT_EQ(m_observer.versions.size(), 2u) << "the version field is still filled";
}

// The automatic start takes new arrivals only: a chip that failed is not erased again
// and again (every erase uses up one of its eight programmings).
TEST_F(FlashStationTest, AutomaticStartTakesOnlyBootLoadersThatHaveNotRun)
{
    BootLoader good;
    BootLoader refusing;
    refusing.RefuseErase();
    FlashStation station(m_image, m_settings, m_observer);
    station.Scan();
    station.AssignSlots();
    // Both new boot loaders start; the refusing one fails at the erase.
    EXPECT_EQ(station.StartNewArrivals(), 2u);
    station.WaitForRuns();
    EXPECT_EQ(station.Counters().failures, 1);

    BootLoader later;
    station.Scan();
    station.FreeAbsentSlots(); // the flashed boot loader has left
    station.AssignSlots();
    // Only the newly arrived boot loader starts; the one that already failed is not started again.
    EXPECT_EQ(station.StartNewArrivals(), 1u);
    station.WaitForRuns();
    EXPECT_EQ(later.Flash(0, m_image.size()), m_image);
    // A refused erase uses none of the chip's eight programmings.
    EXPECT_EQ(refusing.RemainingProgrammings(), 8);
    EXPECT_EQ(station.Counters().failures, 1) << "the refusing chip was not tried again";
    station.Scan();
    station.FreeAbsentSlots();
    // After later leaves, the refusing chip is the only idle slot, and Start All runs it again.
    EXPECT_EQ(station.StartAllIdle(), 1u) << "Start All still retries it on request";
    station.WaitForRuns();
}

TEST_F(FlashStationTest, StartAllStartsTheFirstIdleSlotOncePerRemoval)
{
    BootLoader first;
    BootLoader second;
    FlashStation station(m_image, m_settings, m_observer);
    station.Scan();
    station.AssignSlots();
    EXPECT_TRUE(station.StartFirstIdle());
    station.WaitForRuns();
    // Without a removal since the last start, StartFirstIdle starts nothing, so the second boot
    // loader waits.
    EXPECT_FALSE(station.StartFirstIdle()) << "already started since the last removal";
    EXPECT_EQ(station.Counters().successes, 1);
    EXPECT_EQ(second.Erases(), 0);

    station.Scan(); // the flashed boot loader restarted into its firmware and left
    station.FreeAbsentSlots();
    EXPECT_EQ(station.Slot(0).state, SlotState::Free);
    // The removal allows one more start, which takes the remaining idle slot.
    EXPECT_TRUE(station.StartFirstIdle());
    station.WaitForRuns();
    EXPECT_EQ(second.Flash(0, m_image.size()), m_image);
}

TEST_F(FlashStationTest, ToggleStopsARunningSlot)
{
    BootLoader loader;
    struct StopOnErase final : StationObserver {
        void SlotStatus(size_t slot, FlashStatus status) override
        {
            if (status == FlashStatus::Erasing)
                station->ToggleSlot(slot);
            last = status;
        }
        // Set only after the station exists, since the station needs the observer at construction;
        // it must be set before the first ToggleSlot.
        FlashStation* station = nullptr;
        FlashStatus last = FlashStatus::Opening;
    } observer;
    FlashStation station(m_image, m_settings, observer);
    observer.station = &station;
    station.Scan();
    station.AssignSlots();
    // Toggling an idle slot starts its run.
    station.ToggleSlot(0);
    station.WaitForRuns();
    EXPECT_EQ(observer.last, FlashStatus::Stopped);
    EXPECT_EQ(station.Counters().successes + station.Counters().failures, 0) << "a stopped run counts as neither";
    // Stopped right at the erase status, so no image data was written.
    EXPECT_EQ(loader.ImageWriteCommands(), 0);
    EXPECT_EQ(station.Slot(0).state, SlotState::Idle);
}

#pragma once

#include "flashdesk/FlashDevices.h"
#include "flashdesk/FlashSlot.h"
#include "flashdesk/SerialNumbers.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Flashdesk {

enum class SlotState {
    Free, // no boot loader
    Idle, // a boot loader waits
    Running,
};

struct SlotSnapshot {
    SlotState state = SlotState::Free;
    std::string dataPath;
    std::string commandPath;
    bool identified = false;
    int remaining = 0;
    uint16_t serialNumber = 0;
};

struct RunCounters {
    int successes = 0;
    int failures = 0;
};

struct StationSettings {
    // The keyboard's ids in normal mode, which every scan tells to restart as a boot loader.
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    bool serialNumberIncrease = true;
    int orientation = 0;
};

// What the slots report. Calls come from the slots' worker threads as well as from
// the caller's, never with the station's lock held, so an observer may call back.
class StationObserver {
public:
    virtual ~StationObserver() = default;
    // A boot loader took the slot ("Device%d Arrival", "TimesLeft:%d" when identified).
    virtual void SlotAssigned(size_t /*slot*/, bool /*identified*/, int /*remaining*/) {}
    // Its boot loader is gone ("No device").
    virtual void SlotFreed(size_t /*slot*/) {}
    // A run begins ("Burning..."); it will write this serial number.
    virtual void RunStarted(size_t /*slot*/, uint16_t /*serialNumber*/) {}
    virtual void SlotStatus(size_t /*slot*/, FlashStatus /*status*/) {}
    virtual void SlotProgress(size_t /*slot*/, int /*percent*/) {}
    // A run ended, having written serialNumber when it succeeded; the counters as
    // they stand after it.
    virtual void RunEnded(size_t /*slot*/, FlashResult /*result*/, uint16_t /*serialNumber*/, RunCounters /*counters*/) {}
    // After each run: whether any slot is still running.
    virtual void RunsSettled(bool /*anyRunning*/) {}
    // A keyboard in normal mode was found (its version, "%04x").
    virtual void KeyboardVersion(const std::string& /*version*/) {}
};

// The tool's sixteen slots, each served by its own worker thread that runs the
// flashing of its boot loader. One lock guards the slots' states and running flags,
// the serial numbers and the counters; no transfer ever runs under it.
class FlashStation {
public:
    FlashStation(std::vector<uint8_t> image, StationSettings settings, StationObserver& observer);
    // Stops the runs at their next step and ends the workers.
    ~FlashStation();
    FlashStation(const FlashStation&) = delete;
    FlashStation& operator=(const FlashStation&) = delete;

    void SetSettings(const StationSettings& settings);
    // Numbers the slots from base on (slot 1 gets base).
    void SetSerialNumberBase(uint16_t base);

    // Scans for boot loaders (switching keyboards found in normal mode unless told to
    // leave them); returns how many were found.
    size_t Scan(KeyboardSwitching switching = KeyboardSwitching::Switch);
    // Gives every boot loader of the last scan that no slot holds the first free
    // slot, and identifies it.
    void AssignSlots();
    // Frees the slots whose boot loader the last scan no longer found; a running slot
    // is freed when its run has ended.
    void FreeAbsentSlots();

    // "Start All": the first idle slot, only when no slot has been started since the
    // station began or a boot loader was removed. False when nothing started.
    bool StartFirstIdle();
    // Every idle slot at once.
    size_t StartAllIdle();
    // Every idle slot whose boot loader has not been run since it arrived: what an
    // automatic start may do without flashing a failed chip again and again (each
    // erase uses up one of its programmings).
    size_t StartNewArrivals();
    // Double-click on a slot: an idle slot starts, a running one stops at its next step.
    void ToggleSlot(size_t slot);
    // Blocks until no slot is running.
    void WaitForRuns();

    SlotSnapshot Slot(size_t slot) const;
    RunCounters Counters() const;
    size_t LastScanCount() const;

private:
    struct SlotRecord {
        SlotSnapshot slot;
        bool runFlag = false; // cleared to stop a run
        bool signalled = false; // the worker's event
        bool freeAfterRun = false;
        bool ranSinceArrival = false;
        // Boot loaders found by the scan before the run began: the step of its serial
        // number. Taken then, as scans after removals during the run count fewer, and
        // slots started together would step apart and hand out one number twice.
        int serialStep = 0;
        std::condition_variable event;
    };

    bool StartLocked(size_t slot);
    void WorkerLoop(size_t slot);
    void RunSlot(size_t slot);
    bool StillRunning(size_t slot);

    const std::vector<uint8_t> m_image;
    StationObserver& m_observer;

    mutable std::mutex m_lock;
    StationSettings m_settings;
    std::array<SlotRecord, kSlotCount> m_slots;
    SlotSerialNumbers m_serialNumbers = SerialNumbersFrom(1);
    RunCounters m_counters;
    FlashDeviceScan m_lastScan;
    bool m_startedSinceReset = false;
    bool m_quit = false;
    std::condition_variable m_settled;
    std::vector<std::thread> m_workers;
};

} // namespace Flashdesk

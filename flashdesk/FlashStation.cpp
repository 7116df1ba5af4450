/*
 * Runs the station's slots with one record per slot under a single mutex and one worker thread per
 * slot, started in the constructor and joined in the destructor. Scan stores the boot loader paths
 * it found; AssignSlots puts the ones no slot holds into free slots and identifies them;
 * FreeAbsentSlots clears slots whose path vanished; the Start methods move idle slots to Running
 * and wake their worker. The worker copies its target and personalisation under the lock, runs
 * FlashSlot without it while SlotRunObserver relays status and polls the run flag, then counts the
 * result, advances the serial number and returns the slot to Idle or frees it. Observer calls are
 * made with the lock released.
 */
#include "flashdesk/FlashStation.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace Flashdesk {
namespace {

// A worker rests this long after a run before its slot counts as idle again.
constexpr uint32_t kAfterRunWaitMs = 10;
// Nice value set on each worker thread; it is above the default 0, so the scheduler favours the
// window's thread over the workers.
constexpr int kWorkerNiceness = 5;

// Reports one run's steps to the station's observer, asking the station whether the
// slot may go on.
class SlotRunObserver final : public FlashRunObserver {
public:
    SlotRunObserver(size_t slot, StationObserver& observer, std::function<bool()> stillRunning)
        : m_slot(slot)
        , m_observer(observer)
        , m_stillRunning(std::move(stillRunning))
    {
    }

    // FlashSlot asks this before every step; it takes the station's lock through
    // FlashStation::StillRunning, so clearing runFlag or setting m_quit stops the run at its next
    // step.
    bool StillRunning() override { return m_stillRunning(); }
    void ShowStatus(FlashStatus status) override { m_observer.SlotStatus(m_slot, status); }
    void ShowProgress(int percent) override { m_observer.SlotProgress(m_slot, percent); }

private:
    size_t m_slot;
    StationObserver& m_observer;
    std::function<bool()> m_stillRunning;
};

// Linear search comparing whole strings.
bool Holds(const std::vector<std::string>& paths, const std::string& path)
{
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

} // namespace

// The threads are created in the body, after every member is constructed, so each worker finds its
// record, the lock and m_quit ready.
FlashStation::FlashStation(std::vector<uint8_t> image, StationSettings settings, StationObserver& observer)
    : m_image(std::move(image))
    , m_observer(observer)
    , m_settings(settings)
{
    m_workers.reserve(kSlotCount);
    for (size_t slot = 0; slot < kSlotCount; ++slot)
        m_workers.emplace_back([this, slot] { WorkerLoop(slot); });
}

// Setting m_quit and clearing every run flag under the lock makes each waiting worker's predicate
// true and each running FlashSlot see StillRunning false at its next step. join then waits for the
// run and its bookkeeping to end, after which the worker sees m_quit and returns; a start that was
// signalled but not yet taken is dropped.
FlashStation::~FlashStation()
{
    {
        std::lock_guard lock(m_lock);
        m_quit = true;
        for (SlotRecord& record : m_slots) {
            record.runFlag = false;
            record.event.notify_one();
        }
    }
    for (std::thread& worker : m_workers)
        worker.join();
}

// Takes effect for the next scan and for runs that copy their personalisation after the call; a
// run already going keeps the orientation it copied.
void FlashStation::SetSettings(const StationSettings& settings)
{
    std::lock_guard lock(m_lock);
    m_settings = settings;
}

// A running slot keeps the number it copied when its run began.
void FlashStation::SetSerialNumberBase(uint16_t base)
{
    std::lock_guard lock(m_lock);
    m_serialNumbers = SerialNumbersFrom(base);
}

// The ids are copied under the lock and the scan runs without it, since it talks to devices and
// calls KeyboardVersion, which may call back into the station. The slots are not touched until
// AssignSlots or FreeAbsentSlots.
size_t FlashStation::Scan(KeyboardSwitching switching)
{
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    {
        std::lock_guard lock(m_lock);
        vendorId = m_settings.vendorId;
        productId = m_settings.productId;
    }
    FlashDeviceScan scan = ScanFlashDevices(vendorId, productId,
        [this](const std::string& version) { m_observer.KeyboardVersion(version); }, switching);
    // Taken before scan is moved into m_lastScan.
    const size_t found = scan.dataPaths.size();
    std::lock_guard lock(m_lock);
    m_lastScan = std::move(scan);
    return found;
}

void FlashStation::AssignSlots()
{
    std::vector<size_t> assigned;
    {
        std::lock_guard lock(m_lock);
        for (size_t i = 0; i < m_lastScan.dataPaths.size(); ++i) {
            const std::string& dataPath = m_lastScan.dataPaths[i];
            // A path a slot already holds is skipped, so repeated calls on the same scan assign
            // nothing twice.
            const bool held = std::any_of(m_slots.begin(), m_slots.end(),
                [&](const SlotRecord& record) { return record.slot.dataPath == dataPath; });
            if (held)
                continue;
            const auto free = std::find_if(m_slots.begin(), m_slots.end(), [](const SlotRecord& record) {
                return record.slot.state == SlotState::Free && !record.freeAfterRun;
            });
            // No free slot left: the remaining paths stay unassigned until a later call finds a
            // freed slot.
            if (free == m_slots.end())
                break;
            free->slot.state = SlotState::Idle;
            free->slot.dataPath = dataPath;
            // A missing command path leaves the slot's command path empty.
            free->slot.commandPath = i < m_lastScan.commandPaths.size() ? m_lastScan.commandPaths[i] : std::string();
            free->slot.identified = false;
            free->slot.remaining = 0;
            free->ranSinceArrival = false;
            assigned.push_back(static_cast<size_t>(free - m_slots.begin()));
        }
    }
    // Identification talks to the device, so it runs without the lock, one slot after another; the
    // command path is read again under the lock.
    for (size_t slot : assigned) {
        std::string commandPath;
        {
            std::lock_guard lock(m_lock);
            commandPath = m_slots[slot].slot.commandPath;
        }
        const std::optional<int> remaining = IdentifyBootLoader(commandPath);
        {
            std::lock_guard lock(m_lock);
            // When IdentifyBootLoader gives nothing, the slot stays unidentified with a count of
            // 0.
            m_slots[slot].slot.identified = remaining.has_value();
            m_slots[slot].slot.remaining = remaining.value_or(0);
        }
        m_observer.SlotAssigned(slot, remaining.has_value(), remaining.value_or(0));
    }
}

void FlashStation::FreeAbsentSlots()
{
    std::vector<size_t> freed;
    {
        std::lock_guard lock(m_lock);
        // Every call re-arms StartFirstIdle, whether or not a slot is freed.
        m_startedSinceReset = false;
        for (size_t slot = 0; slot < kSlotCount; ++slot) {
            SlotRecord& record = m_slots[slot];
            if (record.slot.state == SlotState::Free || Holds(m_lastScan.dataPaths, record.slot.dataPath))
                continue;
            // A run whose boot loader went away fails by itself and is counted so;
            // its slot is freed when it has.
            if (record.slot.state == SlotState::Running) {
                record.freeAfterRun = true;
                continue;
            }
            // The default snapshot is Free with empty paths; ranSinceArrival is reset by
            // AssignSlots when the slot is taken again.
            record.slot = SlotSnapshot {};
            freed.push_back(slot);
        }
    }
    for (size_t slot : freed)
        m_observer.SlotFreed(slot);
}

// Caller holds m_lock. Only an Idle slot not waiting to be freed starts. signalled is what the
// worker's wait checks, so the start is not lost if the worker is not yet waiting. Example: a last
// scan of 3 boot loaders gives each slot started now a serial step of 3, kept even if later scans
// count fewer.
bool FlashStation::StartLocked(size_t slot)
{
    SlotRecord& record = m_slots[slot];
    if (record.slot.state != SlotState::Idle || record.freeAfterRun)
        return false;
    record.slot.state = SlotState::Running;
    record.runFlag = true;
    record.signalled = true;
    record.ranSinceArrival = true;
    record.serialStep = static_cast<int>(m_lastScan.dataPaths.size());
    m_startedSinceReset = true;
    record.event.notify_one();
    return true;
}

// Starts at most one slot, the lowest-numbered idle one, between calls of FreeAbsentSlots.
bool FlashStation::StartFirstIdle()
{
    std::lock_guard lock(m_lock);
    if (m_startedSinceReset)
        return false;
    for (size_t slot = 0; slot < kSlotCount; ++slot)
        if (StartLocked(slot))
            return true;
    return false;
}

size_t FlashStation::StartAllIdle()
{
    std::lock_guard lock(m_lock);
    size_t started = 0;
    for (size_t slot = 0; slot < kSlotCount; ++slot)
        started += StartLocked(slot) ? 1 : 0;
    return started;
}

// ranSinceArrival is set at every start and cleared only by AssignSlots, so a slot that ran once,
// even if it failed, is skipped until a boot loader is assigned to it again.
size_t FlashStation::StartNewArrivals()
{
    std::lock_guard lock(m_lock);
    size_t started = 0;
    for (size_t slot = 0; slot < kSlotCount; ++slot)
        if (!m_slots[slot].ranSinceArrival)
            started += StartLocked(slot) ? 1 : 0;
    return started;
}

void FlashStation::ToggleSlot(size_t slot)
{
    std::lock_guard lock(m_lock);
    // at throws std::out_of_range for a slot index outside the array.
    SlotRecord& record = m_slots.at(slot);
    // Clearing runFlag only asks the run to stop; the state stays Running until RunSlot ends. For
    // any other state StartLocked starts only an Idle slot.
    if (record.slot.state == SlotState::Running)
        record.runFlag = false;
    else
        StartLocked(slot);
}

void FlashStation::WaitForRuns()
{
    std::unique_lock lock(m_lock);
    // The predicate is checked before waiting and on every wake, so the call returns at once when
    // nothing runs. A slot counts as Running from StartLocked on, before its worker has woken.
    m_settled.wait(lock, [this] {
        return std::none_of(m_slots.begin(), m_slots.end(),
            [](const SlotRecord& record) { return record.slot.state == SlotState::Running; });
    });
}

SlotSnapshot FlashStation::Slot(size_t slot) const
{
    std::lock_guard lock(m_lock);
    SlotSnapshot snapshot = m_slots.at(slot).slot;
    // The serial number comes from the station's table, not from the record.
    snapshot.serialNumber = m_serialNumbers.at(slot);
    return snapshot;
}

RunCounters FlashStation::Counters() const
{
    std::lock_guard lock(m_lock);
    return m_counters;
}

size_t FlashStation::LastScanCount() const
{
    std::lock_guard lock(m_lock);
    return m_lastScan.dataPaths.size();
}

bool FlashStation::StillRunning(size_t slot)
{
    std::lock_guard lock(m_lock);
    return m_slots[slot].runFlag && !m_quit;
}

void FlashStation::WorkerLoop(size_t slot)
{
    // The workers wait on their devices most of the time; when sixteen of them do
    // work at once they yield the processor to the window's thread, which must keep
    // answering clicks and drawing their progress.
    if (::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kWorkerNiceness) != 0)
        Platform::Log(Platform::LogLevel::Debug, "flashdesk", "slot %zu keeps the normal priority", slot + 1);
    for (;;) {
        {
            std::unique_lock lock(m_lock);
            m_slots[slot].event.wait(lock, [&] { return m_slots[slot].signalled || m_quit; });
            if (m_quit)
                return;
            // Cleared under the lock before the run; a new start can only set it again after
            // RunSlot has returned the slot to Idle.
            m_slots[slot].signalled = false;
        }
        RunSlot(slot);
    }
}

void FlashStation::RunSlot(size_t slot)
{
    FlashTarget target;
    Personalisation personal;
    {
        std::lock_guard lock(m_lock);
        const SlotSnapshot& held = m_slots[slot].slot;
        // Copied under the lock so that FlashSlot can run without it.
        target = { held.dataPath, held.commandPath, held.identified, held.remaining };
        personal = { m_serialNumbers[slot], m_settings.orientation };
    }
    m_observer.RunStarted(slot, personal.serialNumber);
    SlotRunObserver runObserver(slot, m_observer, [this, slot] { return StillRunning(slot); });
    const FlashResult result = FlashSlot(target, m_image, personal, runObserver);

    RunCounters counters;
    {
        std::lock_guard lock(m_lock);
        // A stopped run counts neither as a success nor as a failure.
        if (result == FlashResult::Success) {
            ++m_counters.successes;
            // Uses the step taken when the run started.
            if (m_settings.serialNumberIncrease)
                AdvanceSerialNumber(m_serialNumbers, slot, m_slots[slot].serialStep);
        } else if (result == FlashResult::Failed) {
            ++m_counters.failures;
        }
        // Copied so the observer gets the counters outside the lock.
        counters = m_counters;
    }
    if (result == FlashResult::Success)
        m_observer.SlotStatus(slot, FlashStatus::Success);
    m_observer.RunEnded(slot, result, personal.serialNumber, counters);

    // The slot stays Running during this wait, so starts are refused and WaitForRuns keeps
    // waiting.
    Platform::WaitAtLeastMs(kAfterRunWaitMs);
    bool anyRunning = false;
    bool freed = false;
    {
        std::lock_guard lock(m_lock);
        SlotRecord& record = m_slots[slot];
        record.runFlag = false;
        if (record.freeAfterRun) {
            record.slot = SlotSnapshot {};
            record.freeAfterRun = false;
            freed = true;
        } else {
            record.slot.state = SlotState::Idle;
        }
        anyRunning = std::any_of(m_slots.begin(), m_slots.end(),
            [](const SlotRecord& other) { return other.slot.state == SlotState::Running; });
        // Wakes every WaitForRuns caller to recheck its predicate.
        m_settled.notify_all();
    }
    if (freed)
        m_observer.SlotFreed(slot);
    // anyRunning was taken under the lock and may be out of date by the time the observer reads
    // it.
    m_observer.RunsSettled(anyRunning);
}

} // namespace Flashdesk

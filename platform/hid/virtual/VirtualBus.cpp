/*
 * Keeps the process-wide list of plugged emulated interfaces and a queue of input reports for each
 * open handle, all under one mutex. Plug names each interface of a device with a fresh vhid node
 * number and posts arrivals to every listener. Unplug marks the interfaces gone, disconnects and
 * empties their queues, posts removals and wakes waiting reads. Open adds a queue to an
 * interface's readers, PushInput copies a report into each such queue in order of readiness time,
 * and Read takes from one queue until its deadline, waiting on the condition variable or on a
 * virtual clock.
 */
#include "platform/hid/virtual/VirtualBus.h"

#include "platform/core/Clock.h"
#include "platform/hid/InterfaceName.h"
#include "platform/hid/virtual/VirtualConnection.h"
#include "platform/hid/virtual/VirtualHotplugSource.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace Platform::Hid {
namespace {

// Windows keeps 32 input reports per handle and hidraw 64; past that the oldest go.
constexpr size_t kMaxQueuedReports = 64;

} // namespace

VirtualBus& VirtualBus::Instance()
{
    // Never destroyed: emulated devices held in static objects of other libraries
    // unplug themselves while the process exits, in an order nobody controls.
    static VirtualBus* bus = new VirtualBus;
    return *bus;
}

std::vector<InterfaceInfo> VirtualBus::Enumerate()
{
    std::lock_guard lock(m_mutex);
    std::vector<InterfaceInfo> infos;
    infos.reserve(m_present.size());
    for (const auto& interface : m_present)
        infos.push_back(interface->info);
    return infos;
}

OpenOutcome VirtualBus::Open(const std::string& name)
{
    OpenOutcome outcome;
    std::lock_guard lock(m_mutex);
    // Matches with SameInterfaceName rather than string equality, and the first present interface
    // that matches is used.
    const auto found = std::find_if(m_present.begin(), m_present.end(),
        [&](const auto& interface) { return SameInterfaceName(interface->info.name, name); });
    if (found == m_present.end()) {
        outcome.status = HidStatus::NotConnected;
        outcome.error = "no interface " + name + " is present";
        return outcome;
    }
    // When the refusal callback answers true, Open reports EACCES with permissionDenied set and
    // adds no reader queue.
    if (const std::function<bool()>& refused = (*found)->device->openRefused; refused && refused()) {
        outcome.status = HidStatus::Failed;
        outcome.error = name + ": " + std::strerror(EACCES);
        outcome.permissionDenied = true;
        return outcome;
    }
    // Each open gets its own queue, so two handles on one interface each receive every report
    // pushed after they opened.
    auto queue = std::make_shared<ReaderQueue>();
    (*found)->readers.push_back(queue);
    outcome.status = HidStatus::Ok;
    outcome.info = (*found)->info;
    outcome.connection = std::make_unique<VirtualConnection>(*found, std::move(queue));
    return outcome;
}

std::unique_ptr<HotplugSource> VirtualBus::CreateHotplugSource() { return std::make_unique<VirtualHotplugSource>(*this); }

void VirtualBus::Plug(const std::shared_ptr<VirtualDeviceCore>& device)
{
    std::lock_guard lock(m_mutex);
    // Plugging a device that is already plugged does nothing, so no node numbers are used and no
    // arrivals are posted twice.
    if (!device->plugged.empty())
        return;
    for (size_t index = 0; index < device->interfaces.size(); ++index) {
        const VirtualInterface& spec = device->interfaces[index];
        auto interface = std::make_shared<PluggedInterface>();
        InterfaceInfo& info = interface->info;
        // m_nextNode only grows, so a device with two interfaces plugged first is named with vhid1
        // and vhid2, and a later replug gets new numbers.
        info.name = FormatInterfaceName({ device->identity.vendorId, device->identity.productId, spec.interfaceNumber,
            spec.collection, "vhid" + std::to_string(m_nextNode++) });
        info.vendorId = device->identity.vendorId;
        info.productId = device->identity.productId;
        info.release = device->identity.release;
        info.interfaceNumber = spec.interfaceNumber;
        info.usagePage = spec.usagePage;
        info.usage = spec.usage;
        info.inputReportLength = spec.inputReportLength;
        info.outputReportLength = spec.outputReportLength;
        info.featureReportLength = spec.featureReportLength;
        info.manufacturer = device->identity.manufacturer;
        info.product = device->identity.product;
        interface->device = device;
        interface->index = index;
        device->plugged.push_back(interface);
        m_present.push_back(interface);
        // Listeners are told while the bus lock is held, so a listener's Post must not call back
        // into the bus.
        PostLocked(HotplugChange::Arrival, info.name);
    }
}

void VirtualBus::Unplug(VirtualDeviceCore& device)
{
    {
        std::lock_guard lock(m_mutex);
        for (const auto& interface : device.plugged) {
            interface->present = false;
            // Open handles stay alive but get NotConnected on their next read, and their pending
            // reports are dropped.
            for (const auto& queue : interface->readers) {
                queue->disconnected = true;
                queue->reports.clear();
            }
            std::erase(m_present, interface);
            PostLocked(HotplugChange::Removal, interface->info.name);
        }
        // Also breaks the cycle device -> plugged interface -> device.
        device.plugged.clear();
    }
    // Reads blocked in wait_for wake up, see disconnected and return NotConnected.
    m_changed.notify_all();
}

bool VirtualBus::IsPlugged(const VirtualDeviceCore& device) const
{
    std::lock_guard lock(m_mutex);
    return !device.plugged.empty();
}

bool VirtualBus::PushInput(const VirtualDeviceCore& device, size_t index, std::span<const uint8_t> report,
    uint64_t availableAtUs)
{
    {
        std::lock_guard lock(m_mutex);
        // Returns false and queues nothing when the index is out of range, nobody has the
        // interface open, or the report is empty.
        if (index >= device.plugged.size() || device.plugged[index]->readers.empty() || report.empty())
            return false;
        for (const auto& queue : device.plugged[index]->readers) {
            // Ordered by the time a report becomes readable; reports of equal time
            // keep the order they were pushed in.
            const auto after = std::find_if(queue->reports.begin(), queue->reports.end(),
                [&](const QueuedReport& queued) { return queued.availableAtUs > availableAtUs; });
            // Example: with queued times 10, 20, 20 and 30, a new report at 20 goes after both 20s
            // and before 30.
            queue->reports.insert(after, QueuedReport { { report.begin(), report.end() }, availableAtUs });
            // Beyond 64 the earliest-ready report is dropped, even when it is the one just
            // inserted.
            if (queue->reports.size() > kMaxQueuedReports)
                queue->reports.pop_front();
        }
    }
    m_changed.notify_all();
    return true;
}

std::string VirtualBus::InterfaceName(const VirtualDeviceCore& device, size_t index) const
{
    std::lock_guard lock(m_mutex);
    return index < device.plugged.size() ? device.plugged[index]->info.name : std::string();
}

void VirtualBus::SetOpenRefusal(VirtualDeviceCore& device, std::function<bool()> refused)
{
    std::lock_guard lock(m_mutex);
    device.openRefused = std::move(refused);
}

size_t VirtualBus::OpenHandleCount(const VirtualDeviceCore& device, size_t index) const
{
    std::lock_guard lock(m_mutex);
    return index < device.plugged.size() ? device.plugged[index]->readers.size() : 0;
}

bool VirtualBus::IsPresent(const PluggedInterface& interface) const
{
    std::lock_guard lock(m_mutex);
    return interface.present;
}

HidResult VirtualBus::Read(ReaderQueue& queue, std::span<uint8_t> buffer, uint32_t timeoutMs, std::string& error)
{
    Clock& clock = CurrentClock();
    // The deadline is fixed once, so a time-out of 0 still returns a report that is already due.
    const uint64_t deadlineUs = clock.NowUs() + uint64_t { timeoutMs } * 1000;
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (queue.disconnected) {
            error = "the device is not connected";
            return { HidStatus::NotConnected, 0 };
        }
        const uint64_t nowUs = clock.NowUs();
        if (!queue.reports.empty() && queue.reports.front().availableAtUs <= nowUs) {
            const std::vector<uint8_t>& report = queue.reports.front().bytes;
            // A buffer shorter than the report receives its first bytes and the rest is lost.
            const size_t length = std::min(report.size(), buffer.size());
            std::memcpy(buffer.data(), report.data(), length);
            queue.reports.pop_front();
            return { HidStatus::Ok, length };
        }
        if (nowUs >= deadlineUs)
            return { HidStatus::NothingRead, 0 };
        // Waking at the front report's readiness time, if that comes before the deadline, delivers
        // a report pushed with a future time on time: with the deadline at 5000 µs and the front
        // due at 3000 µs, the wake is at 3000.
        uint64_t wakeUs = deadlineUs;
        if (!queue.reports.empty())
            wakeUs = std::min(wakeUs, queue.reports.front().availableAtUs);
        if (clock.IsVirtual()) {
            // Nobody else moves a virtual clock while we wait: jump to the next
            // moment something can change (a late reply, or the time-out).
            lock.unlock();
            clock.SleepUntilUs(wakeUs);
            lock.lock();
        } else {
            // Also woken by PushInput and Unplug; early or spurious wakes go round the loop again.
            m_changed.wait_for(lock, std::chrono::microseconds(wakeUs - nowUs));
        }
    }
}

void VirtualBus::Close(PluggedInterface& interface, const std::shared_ptr<ReaderQueue>& queue)
{
    std::lock_guard lock(m_mutex);
    // After this, OpenHandleCount no longer counts the handle and PushInput no longer feeds it.
    std::erase(interface.readers, queue);
}

void VirtualBus::AddListener(VirtualHotplugSource* listener)
{
    std::lock_guard lock(m_mutex);
    m_listeners.push_back(listener);
}

void VirtualBus::RemoveListener(VirtualHotplugSource* listener)
{
    std::lock_guard lock(m_mutex);
    std::erase(m_listeners, listener);
}

void VirtualBus::PostLocked(HotplugChange change, const std::string& name)
{
    for (VirtualHotplugSource* listener : m_listeners)
        listener->Post({ change, name });
}

} // namespace Platform::Hid

/*
 * Carries a handle's writes and feature requests to the emulated device's handlers, and its reads
 * to the bus queue. Write and SendFeature share Deliver, which takes the device's handler mutex,
 * checks presence, calls the output or set-feature callback and checks presence again. GetFeature
 * does the same with the fetch callback. Destroying the connection removes its queue from the
 * interface's readers.
 */
#include "platform/hid/virtual/VirtualConnection.h"

#include "platform/hid/virtual/VirtualBus.h"

#include <algorithm>
#include <cstring>

namespace Platform::Hid {
namespace {

constexpr const char* kNotConnected = "the device is not connected";

} // namespace

VirtualConnection::VirtualConnection(std::shared_ptr<PluggedInterface> interface, std::shared_ptr<ReaderQueue> queue)
    : m_interface(std::move(interface))
    , m_queue(std::move(queue))
{
}

// m_interface is owned until here, so Close always has an interface to work on, even after an
// unplug.
VirtualConnection::~VirtualConnection() { VirtualBus::Instance().Close(*m_interface, m_queue); }

HidResult VirtualConnection::Write(std::span<const uint8_t> report, std::string& error)
{
    return Deliver("output", report, &VirtualInterface::onOutputReport, error);
}

HidResult VirtualConnection::SendFeature(std::span<const uint8_t> report, std::string& error)
{
    return Deliver("feature", report, &VirtualInterface::onSetFeature, error);
}

HidResult VirtualConnection::Read(std::span<uint8_t> buffer, uint32_t timeoutMs, std::string& error)
{
    return VirtualBus::Instance().Read(*m_queue, buffer, timeoutMs, error);
}

// A device may unplug itself from its handler, as a keyboard that restarts into its
// boot loader on command does. A report it accepted first was delivered; a refusal
// from a device that is gone by then is a missing device. A fetch from a device that
// went away while answering never completes (see GetFeature).
HidResult VirtualConnection::Deliver(const char* what, std::span<const uint8_t> report,
    std::function<bool(std::span<const uint8_t>)> VirtualInterface::*handler, std::string& error)
{
    VirtualBus& bus = VirtualBus::Instance();
    VirtualDeviceCore& device = *m_interface->device;
    // Taken before the presence check, so an unplug cannot come between the check and the handler
    // call.
    std::lock_guard handlerLock(device.handlerMutex);
    if (!bus.IsPresent(*m_interface)) {
        error = kNotConnected;
        return { HidStatus::NotConnected, 0 };
    }
    const auto& deliver = device.interfaces[m_interface->index].*handler;
    if (!deliver) {
        error = std::string("the device has no ") + what + " reports";
        return { HidStatus::Failed, 0 };
    }
    // An accepted report counts as fully written, so the length returned is the whole report size.
    if (deliver(report))
        return { HidStatus::Ok, report.size() };
    if (!bus.IsPresent(*m_interface)) {
        error = kNotConnected;
        return { HidStatus::NotConnected, 0 };
    }
    error = std::string("the device refused the ") + what + " report";
    return { HidStatus::Failed, 0 };
}

HidResult VirtualConnection::GetFeature(std::span<uint8_t> buffer, std::string& error)
{
    VirtualBus& bus = VirtualBus::Instance();
    VirtualDeviceCore& device = *m_interface->device;
    std::lock_guard handlerLock(device.handlerMutex);
    if (!bus.IsPresent(*m_interface)) {
        error = kNotConnected;
        return { HidStatus::NotConnected, 0 };
    }
    const auto& fetch = device.interfaces[m_interface->index].onGetFeature;
    if (!fetch) {
        error = "the device has no feature reports";
        return { HidStatus::Failed, 0 };
    }
    // The buffer's first byte is handed to the fetch handler, which may unplug the device before
    // answering.
    const std::optional<std::vector<uint8_t>> answer = fetch(buffer[0]);
    // Even an answer is dropped if the device went away while producing it.
    if (!bus.IsPresent(*m_interface)) {
        error = kNotConnected;
        return { HidStatus::NotConnected, 0 };
    }
    // An empty answer counts the same as no answer.
    if (!answer || answer->empty()) {
        error = "the device refused the feature request";
        return { HidStatus::Failed, 0 };
    }
    // Truncates to the caller's buffer and returns the length copied.
    const size_t length = std::min(answer->size(), buffer.size());
    std::memcpy(buffer.data(), answer->data(), length);
    return { HidStatus::Ok, length };
}

} // namespace Platform::Hid

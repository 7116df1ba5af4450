/*
 * Declares the open handle on one plugged virtual interface, which shares ownership of the
 * interface and of its own reader queue and is created by VirtualBus::Open.
 */
#pragma once

#include "platform/hid/Backend.h"
#include "platform/hid/virtual/VirtualDeviceCore.h"

namespace Platform::Hid {

// A handle on an interface of the virtual bus.
class VirtualConnection final : public Connection {
public:
    // Expects the queue to be registered in the interface's readers already; the destructor
    // unregisters it.
    VirtualConnection(std::shared_ptr<PluggedInterface> interface, std::shared_ptr<ReaderQueue> queue);
    ~VirtualConnection() override;

    HidResult Write(std::span<const uint8_t> report, std::string& error) override;
    HidResult Read(std::span<uint8_t> buffer, uint32_t timeoutMs, std::string& error) override;
    HidResult SendFeature(std::span<const uint8_t> report, std::string& error) override;
    HidResult GetFeature(std::span<uint8_t> buffer, std::string& error) override;

private:
    // handler selects which VirtualInterface callback, output or set-feature, receives the report.
    HidResult Deliver(const char* what, std::span<const uint8_t> report,
        std::function<bool(std::span<const uint8_t>)> VirtualInterface::*handler, std::string& error);

    std::shared_ptr<PluggedInterface> m_interface;
    std::shared_ptr<ReaderQueue> m_queue;
};

} // namespace Platform::Hid

#pragma once

#include "emulator/V5udKeyboard.h"
#include "hidbridge/Descriptor.h"
#include "hidbridge/DevicePassword.h"
#include "hidbridge/HidBridge.h"
#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "platform/hid/BackendSelection.h"
#include "tests/support/HidTrace.h"

#include <gtest/gtest.h>

#include <memory>

// An emulated H70 on the virtual bus, a virtual clock, and the report trace.
class HidBridgeFixture : public ::testing::Test {
protected:
    HidBridgeFixture() { Platform::Hid::UseBackend(Platform::Hid::BackendKind::Virtual); }

    ~HidBridgeFixture() override
    {
        if (m_dev)
            CloseDevice(m_dev);
    }

    static std::u16string DescriptorWith(std::array<uint8_t, 6> password)
    {
        return Platform::Utf8ToUtf16(
            HidBridgeDescriptor::Encode({ Emulator::V5udKeyboard::kVendorId, Emulator::V5udKeyboard::kProductId, password }));
    }

    HidBridgeDevice Open()
    {
        m_dev = OpenDevice(DescriptorWith(HidBridgeDescriptor::kBuiltInDevicePassword).c_str(), nullptr, 0, nullptr);
        return m_dev;
    }

    Emulator::V5udFirmware& Firmware() { return m_keyboard->Firmware(); }

    // The feature reports the host sent, by command byte.
    std::vector<uint8_t> SentCommands() const
    {
        std::vector<uint8_t> commands;
        for (const auto& report : m_trace.Reports("set-feature"))
            commands.push_back(report.bytes.at(1));
        return commands;
    }

    Platform::VirtualClock m_clock;
    Platform::ScopedClock m_clockScope { m_clock };
    std::unique_ptr<Emulator::V5udKeyboard> m_keyboard = std::make_unique<Emulator::V5udKeyboard>();
    TestSupport::HidTrace m_trace;
    HidBridgeDevice m_dev = nullptr;
};

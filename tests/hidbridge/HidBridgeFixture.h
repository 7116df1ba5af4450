#pragma once

#include "emulator/H70State.h"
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

// The descriptor of the emulated H70 with a given password.
inline std::u16string H70Descriptor(std::array<uint8_t, 6> password)
{
    return Platform::Utf8ToUtf16(
        HidBridgeDescriptor::Encode({ Emulator::V5udKeyboard::kVendorId, Emulator::V5udKeyboard::kProductId, password }));
}

// The virtual bus, a virtual clock, the report trace and the device the library opened.
struct HidBridgeRig {
    HidBridgeRig() { Platform::Hid::UseBackend(Platform::Hid::BackendKind::Virtual); }
    ~HidBridgeRig()
    {
        if (dev)
            CloseDevice(dev);
    }

    // Opens with the library's built-in password, which the emulated keyboards must know.
    HidBridgeDevice Open(int32_t* offline = nullptr)
    {
        dev = OpenDevice(H70Descriptor(HidBridgeDescriptor::kBuiltInDevicePassword).c_str(), nullptr, 0, offline);
        return dev;
    }

    Platform::VirtualClock clock;
    Platform::ScopedClock clockScope { clock };
    TestSupport::HidTrace trace;
    HidBridgeDevice dev = nullptr;
};

// An emulated H70 of the 520-byte feature family with the rig.
class HidBridgeFixture : public ::testing::Test {
protected:
    static std::u16string DescriptorWith(std::array<uint8_t, 6> password) { return H70Descriptor(password); }

    HidBridgeDevice Open() { return m_rig.Open(); }

    Emulator::V5udFirmware& Firmware() { return m_keyboard->Firmware(); }

    // The feature reports the host sent, by command byte.
    std::vector<uint8_t> SentCommands() const
    {
        std::vector<uint8_t> commands;
        for (const auto& report : m_trace.Reports("set-feature"))
            commands.push_back(report.bytes.at(1));
        return commands;
    }

    // The keyboard outlives the rig, so the device is closed while it is still there.
    std::unique_ptr<Emulator::V5udKeyboard> m_keyboard = std::make_unique<Emulator::V5udKeyboard>();
    HidBridgeRig m_rig;
    Platform::VirtualClock& m_clock = m_rig.clock;
    TestSupport::HidTrace& m_trace = m_rig.trace;
    HidBridgeDevice& m_dev = m_rig.dev;
};

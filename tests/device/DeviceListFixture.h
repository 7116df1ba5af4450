#pragma once

#include "platform/core/Clock.h"
#include "platform/hid/BackendSelection.h"
#include "tests/device/ScriptedKeyboard.h"
#include "tests/support/HidTrace.h"
#include "vantordriver/device/DeviceList.h"

#include <gtest/gtest.h>

#include <memory>

// Scripted keyboards on the virtual bus, a device list that knows them, a virtual
// clock and the report trace.
class DeviceListFixture : public ::testing::Test {
protected:
    static constexpr uint16_t kVendorId = 0x258A;
    static constexpr uint16_t kProductId = 0x0222;
    using Kind = DeviceTest::ScriptedKeyboard::Received::Kind;

    DeviceListFixture() { Platform::Hid::UseBackend(Platform::Hid::BackendKind::Virtual); }

    // Plugs a keyboard with the given interfaces in place of the one before, makes sure
    // the list knows it as a directly driven model whose commands go to "mi_01", and
    // scans.
    DeviceTest::ScriptedKeyboard& Attach(std::vector<DeviceTest::ScriptedInterface> interfaces)
    {
        m_keyboard = std::make_unique<DeviceTest::ScriptedKeyboard>(kVendorId, kProductId, std::move(interfaces));
        if (m_list.KnownDevices().empty())
            m_list.RegisterKnownDevice({ kVendorId, kProductId, 201, "mi_01" });
        m_list.ScanDevices();
        return *m_keyboard;
    }

    // The usual direct-family keyboard: a vendor interface with 65-byte reports.
    DeviceTest::ScriptedKeyboard& AttachVendorInterface(uint32_t reportLength = 65)
    {
        return Attach({ { .interfaceNumber = 1,
            .inputReportLength = reportLength,
            .outputReportLength = reportLength,
            .featureReportLength = reportLength } });
    }

    // Time stamps of the traced reports in one direction.
    std::vector<uint64_t> TimesOf(const std::string& direction) const
    {
        std::vector<uint64_t> times;
        for (const auto& report : m_trace.Reports(direction))
            times.push_back(report.ms);
        return times;
    }

    Platform::VirtualClock m_clock;
    Platform::ScopedClock m_clockScope { m_clock };
    TestSupport::HidTrace m_trace;
    std::unique_ptr<DeviceTest::ScriptedKeyboard> m_keyboard;
    DeviceList m_list;
};

#pragma once

#include "vantordriver/device/DeviceList.h"
#include "vantordriver/device/LibraryContext.h"
#include "vantordriver/keys/KeyActions.h"
#include "vantordriver/keys/KeyFamily.h"
#include "vantordriver/device/KeyboardLink.h"
#include "vantordriver/keys/SlotMaps.h"
#include "vantordriver/keys/StoredMacro.h"
#include "vantordriver/store/ConfigDB.h"

#include "platform/hid/DemoKeyboardIds.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/hid/BackendSelection.h"
#include "tests/support/HidTrace.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

// A store of its own, a device list that knows the emulated keyboards of every
// family, the real device library for the H70, a virtual clock and the report trace.
class KeyOperationsFixture : public ::testing::Test {
protected:
    KeyOperationsFixture()
    {
        Platform::Hid::UseBackend(Platform::Hid::BackendKind::Virtual);
        const std::pair<uint16_t, int> models[] = {
            { Emulator::kQt70ProductId, DeviceType::kQt70 },
            { Emulator::kQt60ProductId, DeviceType::kQt60 },
            { Emulator::kQt60EProductId, DeviceType::kQt60E },
            { Emulator::kQt80ProductId, DeviceType::kQt80 },
            { Emulator::kQt80ReceiverProductId, DeviceType::kQt80Receiver },
        };
        for (const auto& [productId, type] : models)
            m_devices.RegisterKnownDevice(
                { Emulator::kDirectVendorId, productId, type, Emulator::kCommandInterfacePattern });
        Platform::MakeDirectoryPath(m_dir / "db");
        m_store.OpenStore(m_dir.Path(), "VantorKeys");
    }

    // Makes the keyboard of that type (plugged on construction) the one the list holds.
    template <typename Keyboard, typename... Args>
    Keyboard& Attach(int deviceType, Args&&... args)
    {
        m_deviceType = deviceType;
        auto keyboard = std::make_shared<Keyboard>(std::forward<Args>(args)...);
        m_keyboard = keyboard;
        m_devices.ScanDevices();
        m_trace.Clear();
        return *keyboard;
    }

    KeyboardLink Link()
    {
        return KeyboardLink { m_deviceType, m_devices, m_library, 0, [this](bool busy) { m_busyChanges.push_back(busy); } };
    }

    SlotMaps Maps() const { return { m_keySlots, m_lightSlots }; }

    void Assign(int keyCode, int macroType, int value, int value2 = 0, int profile = 1)
    {
        KeyAssignmentRecord record;
        record.profile = profile;
        record.keyCode = keyCode;
        record.macroType = macroType;
        record.macroValue = value;
        record.macroValue2 = value2;
        // Both values 0 drop the row: the key is back at its default.
        ASSERT_EQ(m_store.SetKeyAssignment(record) > 0, value != 0 || value2 != 0);
    }

    int StoreMacro(const std::vector<std::pair<int, int>>& steps, int playTimes = 1)
    {
        const int id = m_store.AddMacro("macro", playTimes, 1, 0);
        for (size_t i = 0; i < steps.size(); ++i)
            m_store.AddMacroEvent(id, steps[i].first, static_cast<int>(i), "", steps[i].second);
        return id;
    }

    std::vector<TestSupport::HidTrace::Report> Sent(const std::string& direction) const
    {
        return m_trace.Reports(direction);
    }

    TestSupport::IsolatedHome m_home;
    TestSupport::TempDir m_dir;
    Platform::VirtualClock m_clock;
    Platform::ScopedClock m_clockScope { m_clock };
    ConfigDB m_store;
    DeviceList m_devices;
    LibraryContext m_library { HIDBRIDGE_LIBRARY };
    std::shared_ptr<void> m_keyboard;
    TestSupport::HidTrace m_trace;
    int m_deviceType = 0;
    std::map<int, int> m_keySlots;
    std::map<int, int> m_lightSlots;
    std::vector<bool> m_busyChanges;
};

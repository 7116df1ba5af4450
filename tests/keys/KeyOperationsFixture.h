/*
 * Fixture for key-operation tests on the emulated keyboard rig. It gives each test a store in its
 * own temporary folder, registers the emulated keyboards with the device list, and offers helpers
 * to store assignments and macros. A test first calls Attach to plug one keyboard and record its
 * device type. It then uses Link() and Maps() to hand that keyboard, the library and the slot maps
 * to an operation, and reads the traced reports through Sent.
 */
#pragma once

#include "vantordriver/keys/KeyActions.h"
#include "vantordriver/device/DeviceTypes.h"
#include "vantordriver/device/KeyboardLink.h"
#include "vantordriver/keys/SlotMaps.h"
#include "vantordriver/keys/StoredMacro.h"
#include "vantordriver/store/ConfigDB.h"

#include "platform/core/Files.h"
#include "tests/support/EmulatedKeyboardRig.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

// A store of its own on the emulated-keyboard rig, whose device list knows the
// emulated keyboards of every family.
class KeyOperationsFixture : public ::testing::Test, protected TestSupport::EmulatedKeyboardRig {
protected:
    KeyOperationsFixture()
    {
        RegisterEmulatedKeyboards();
        // The db folder has to exist before OpenStore is given the temporary path.
        Platform::MakeDirectoryPath(m_dir / "db");
        m_store.OpenStore(m_dir.Path(), "VantorKeys");
    }

    // Makes the keyboard of that type (plugged on construction) the one the list holds.
    template <typename Keyboard, typename... Args>
    Keyboard& Attach(int deviceType, Args&&... args)
    {
        m_deviceType = deviceType;
        // The shared pointer kept in m_keyboard keeps the keyboard alive for the test. The scan
        // then finds it, and the trace is cleared so the scan's own reports are not counted.
        auto keyboard = std::make_shared<Keyboard>(std::forward<Args>(args)...);
        m_keyboard = keyboard;
        m_devices.ScanDevices();
        m_trace.Clear();
        return *keyboard;
    }

    KeyboardLink Link()
    {
        // Every busy change the operation reports is appended to m_busyChanges.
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
        // Each step is stored with its index as its order, so events play in the order given.
        const int id = m_store.AddMacro("macro", playTimes, 1, 0);
        for (size_t i = 0; i < steps.size(); ++i)
            m_store.AddMacroEvent(id, steps[i].first, static_cast<int>(i), "", steps[i].second);
        return id;
    }

    std::vector<TestSupport::HidTrace::Report> Sent(const std::string& direction) const
    {
        return m_trace.Reports(direction);
    }

    TestSupport::TempDir m_dir;
    ConfigDB m_store;
    std::shared_ptr<void> m_keyboard;
    int m_deviceType = 0;
    std::map<int, int> m_keySlots;
    std::map<int, int> m_lightSlots;
    std::vector<bool> m_busyChanges;
};

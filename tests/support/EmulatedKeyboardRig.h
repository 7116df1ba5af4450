#pragma once

#include "platform/core/Clock.h"
#include "platform/hid/BackendSelection.h"
#include "tests/support/HidTrace.h"
#include "tests/support/TempDir.h"
#include "vantordriver/device/DeviceList.h"
#include "vantordriver/device/LibraryContext.h"
#include "vantordriver/device/ModelTable.h"

#include <string>
#include <vector>

namespace TestSupport {

// What every test of a keyboard stands on, built in the order it needs: the virtual
// bus chosen before anything could list devices, a private home, a virtual clock, the
// device list and the binding of the real device library, and the report trace. A
// fixture derives from it next to ::testing::Test; emulated keyboards it plugs in
// appear on the bus.
class EmulatedKeyboardRig {
protected:
    // The device types of the emulated keyboards of the directly driven families.
    static constexpr const char* kDirectDeviceTypes = "101,102,103,201,206";

    // The H70 and the emulated keyboards of every directly driven model, as the
    // controller's model table.
    static std::vector<ModelEntry> EmulatedModels()
    {
        std::vector<ModelEntry> models { H70ModelEntry() };
        for (ModelEntry& entry : DemoModelEntries(kDirectDeviceTypes))
            models.push_back(std::move(entry));
        return models;
    }

    // Makes the emulated keyboards of every directly driven model known to the list.
    void RegisterEmulatedKeyboards()
    {
        for (const ModelEntry& entry : DemoModelEntries(kDirectDeviceTypes))
            m_devices.RegisterKnownDevice({ entry.vendorId, entry.productId, entry.deviceType, entry.interfacePattern });
    }

    struct VirtualBus {
        VirtualBus() { Platform::Hid::UseBackend(Platform::Hid::BackendKind::Virtual); }
    } m_bus;
    IsolatedHome m_home;
    Platform::VirtualClock m_clock;
    Platform::ScopedClock m_clockScope { m_clock };
    DeviceList m_devices;
    LibraryContext m_library { HIDBRIDGE_LIBRARY };
    HidTrace m_trace;
};

} // namespace TestSupport

// Demo mode plugs keyboards that stay for the life of the process, so this test runs in
// a program of its own.
#include "vantordriver/device/DeviceList.h"

#include "platform/hid/DemoKeyboardIds.h"
#include "platform/hid/BackendSelection.h"
#include "platform/hid/DemoAttach.h"

#include <gtest/gtest.h>

#include <set>

TEST(DemoKeyboards, EveryDirectFamilyCanBeAttached)
{
    // The virtual backend has to be chosen before VantorEmulatorAttach, so that the five demo
    // keyboards plug into it. The list is written with uneven spacing, and the call returns how
    // many were attached.
    Platform::Hid::UseBackend(Platform::Hid::BackendKind::Virtual);
    EXPECT_EQ(VantorEmulatorAttach("101, 102,103,201,206"), 5);

    DeviceList devices;
    for (const auto& [productId, type] : { std::pair { DemoKeyboard::kQt70ProductId, 101 }, { DemoKeyboard::kQt60ProductId, 102 },
             { DemoKeyboard::kQt60EProductId, 103 }, { DemoKeyboard::kQt80ProductId, 201 },
             { DemoKeyboard::kQt80ReceiverProductId, 206 } })
        devices.RegisterKnownDevice({ DemoKeyboard::kDirectVendorId, productId, type, DemoKeyboard::kCommandInterfacePattern });
    devices.ScanDevices();
    std::set<int> types;
    for (size_t i = 0; i < devices.DeviceCount(); ++i)
        types.insert(devices.Entry(static_cast<int>(i))->deviceType);
    EXPECT_EQ(types, (std::set<int> { 101, 102, 103, 201, 206 }));
    // Each product id is registered with its type, so the scan must find each type exactly once.
    EXPECT_EQ(devices.DeviceCount(), 5u) << "one command interface each";
}

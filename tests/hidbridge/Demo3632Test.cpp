// Demo mode plugs keyboards that stay for the life of the process, so this test runs in
// a program of its own.
#include "tests/hidbridge/HidBridgeFixture.h"

#include "platform/hid/DemoAttach.h"
#include "vantordriver/device/DeviceList.h"
#include "vantordriver/device/ModelTable.h"

TEST(Demo3632, TheH70WithTwentyByteReportsIsFoundAndDriven)
{
    Platform::Hid::UseBackend(Platform::Hid::BackendKind::Virtual);
    EXPECT_EQ(VantorEmulatorAttach("301-9999"), -1);
    ASSERT_EQ(VantorEmulatorAttach(" 301-3632 "), 1);

    // The configurator's scan takes it for the H70 it knows.
    const ModelEntry h70 = H70ModelEntry();
    DeviceList devices;
    devices.RegisterKnownDevice({ h70.vendorId, h70.productId, h70.deviceType, h70.interfacePattern });
    devices.ScanDevices();
    EXPECT_EQ(devices.DeviceCount(), 1u);

    // The library drives it through the 3632 family.
    HidBridgeRig rig;
    ASSERT_NE(rig.Open(), nullptr);
    const LedParam param { 3, 19, 3, 1, 0, 0, 0, 0, 0 };
    EXPECT_EQ(SetLED(rig.dev, &param), 1);
    LedParam read {};
    ASSERT_EQ(ReadLED(rig.dev, &read), 1);
    EXPECT_EQ(read.mode, 3);
    EXPECT_FALSE(rig.trace.Reports("out").empty());
    EXPECT_TRUE(rig.trace.Reports("set-feature").empty());
}

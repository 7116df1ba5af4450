/*
 * Tests how a scan fills a DeviceList from its registered known devices. A table of cases checks
 * which interfaces are accepted by the interface pattern, the product id and, for some device
 * types, a 520-byte feature report. It also checks that only accepted interfaces keep an open
 * handle. Further tests check that a second scan replaces the list rather than adding to it, that
 * closing releases every handle, and that an emulated H70 is found through its command interface.
 */
#include "tests/device/DeviceListFixture.h"

#include "emulator/V5udKeyboard.h"

#include <algorithm>

using DeviceTest::ScriptedInterface;
using DeviceTest::ScriptedKeyboard;

using DeviceScan = DeviceListFixture;

TEST_F(DeviceScan, InterfacesAreAcceptedByPatternAndFeatureLength)
{
    struct Case {
        const char* name;
        KnownDevice known;
        std::vector<ScriptedInterface> interfaces;
        std::vector<size_t> accepted; // interface indexes that end up in the list
    };
    // Interfaces default to 65-byte reports, so only vendor520 meets the 520-byte requirement.
    const ScriptedInterface boot { .interfaceNumber = 0 };
    const ScriptedInterface vendor { .interfaceNumber = 1 };
    const ScriptedInterface vendor520 { .interfaceNumber = 1, .featureReportLength = 520 };
    // Pattern matching is case-sensitive, since "MI_01" accepts nothing. A type of 300 or 400 with
    // 65-byte reports is accepted while 301 and 399 are not, which puts the 520-byte rule on 301
    // through 399.
    const Case cases[] = {
        { "pattern picks the interface", { kVendorId, kProductId, 201, "mi_01" }, { boot, vendor }, { 1 } },
        { "pattern in exact case", { kVendorId, kProductId, 201, "MI_01" }, { boot, vendor }, {} },
        { "other product", { kVendorId, 0x0333, 201, "mi_01" }, { boot, vendor }, {} },
        { "library type needs 520 bytes", { kVendorId, kProductId, 301, "mi_01" }, { boot, vendor }, {} },
        { "library type with 520 bytes", { kVendorId, kProductId, 301, "mi_01" }, { boot, vendor520 }, { 1 } },
        { "end of the library range", { kVendorId, kProductId, 399, "mi_01" }, { vendor }, {} },
        { "past the library range", { kVendorId, kProductId, 400, "mi_01" }, { vendor }, { 0 } },
        { "before the library range", { kVendorId, kProductId, 300, "mi_01" }, { vendor }, { 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own keyboard and list, not the fixture's. Release 0x0899 lets the
        // entry's release be told from the default 0x0100.
        ScriptedKeyboard keyboard(kVendorId, kProductId, c.interfaces, 0x0899);
        DeviceList list;
        list.RegisterKnownDevice(c.known);
        list.ScanDevices();

        // The list counts as active after a scan even when it accepted nothing.
        EXPECT_TRUE(list.IsActive());
        ASSERT_EQ(list.DeviceCount(), c.accepted.size());
        // Every interface index is checked, so an accepted interface must hold exactly one handle
        // and a rejected one none.
        for (size_t index = 0; index < c.interfaces.size(); ++index) {
            const bool accepted = std::find(c.accepted.begin(), c.accepted.end(), index) != c.accepted.end();
            // An interface that is not accepted holds no handle: it was never opened or
            // was closed again at once.
            EXPECT_EQ(keyboard.Device().OpenHandleCount(index), accepted ? 1u : 0u) << "interface " << index;
        }
        // The field checks run only when Entry(0) yields an entry. Each case accepts at most one
        // interface, so c.accepted.front() names the one whose name the entry must carry.
        if (const DeviceEntry* entry = list.Entry(0)) {
            EXPECT_EQ(entry->vendorId, kVendorId);
            EXPECT_EQ(entry->productId, kProductId);
            EXPECT_EQ(entry->deviceType, c.known.deviceType);
            EXPECT_EQ(entry->release, 0x0899);
            // These strings are the ones the ScriptedKeyboard constructor gives its virtual
            // device.
            EXPECT_EQ(entry->manufacturer, "Scripted");
            EXPECT_EQ(entry->product, "Scripted keyboard");
            EXPECT_EQ(entry->device.Info().name, keyboard.Device().InterfaceName(c.accepted.front()));
        }
    }
}

TEST_F(DeviceScan, RescanReplacesTheListAndCloseReleasesEveryHandle)
{
    ScriptedKeyboard first(kVendorId, kProductId, { { .interfaceNumber = 1 } });
    ScriptedKeyboard second(kVendorId, 0x0333, { { .interfaceNumber = 1 } });
    m_list.RegisterKnownDevice({ kVendorId, kProductId, 101, "mi_01" });
    m_list.RegisterKnownDevice({ kVendorId, 0x0333, 102, "mi_01" });
    EXPECT_EQ(m_list.FindDevice(kVendorId, kProductId), -1) << "nothing before the first scan";

    // Scanning twice must leave two entries, not four, because a scan replaces the list.
    m_list.ScanDevices();
    m_list.ScanDevices();
    ASSERT_EQ(m_list.DeviceCount(), 2u);
    // The indexes follow the order in which both keyboards were plugged and registered. An unknown
    // vendor id gives -1.
    EXPECT_EQ(m_list.FindDevice(kVendorId, kProductId), 0);
    EXPECT_EQ(m_list.FindDevice(kVendorId, 0x0333), 1);
    EXPECT_EQ(m_list.FindDevice(0x1234, kProductId), -1);
    // A single handle after two scans shows that the first scan's handle was closed when the list
    // was replaced.
    EXPECT_EQ(first.Device().OpenHandleCount(0), 1u);

    // Closing empties the list, makes it inactive and releases the handles of both keyboards.
    m_list.CloseDevices();
    EXPECT_FALSE(m_list.IsActive());
    EXPECT_EQ(m_list.DeviceCount(), 0u);
    EXPECT_EQ(m_list.FindDevice(kVendorId, kProductId), -1);
    EXPECT_EQ(first.Device().OpenHandleCount(0), 0u);
    EXPECT_EQ(second.Device().OpenHandleCount(0), 0u);
}

TEST_F(DeviceScan, FindsTheCommandInterfaceOfAnEmulatedH70)
{
    // Type 301 demands 520-byte feature reports, so a count of one shows that the emulator's
    // command interface meets that rule.
    Emulator::V5udKeyboard h70;
    m_list.RegisterKnownDevice(
        { Emulator::V5udKeyboard::kVendorId, Emulator::V5udKeyboard::kProductId, 301, "mi_01" });
    m_list.ScanDevices();

    ASSERT_EQ(m_list.DeviceCount(), 1u);
    EXPECT_EQ(m_list.Entry(0)->device.Info().name, h70.VendorInterfaceName());
    EXPECT_EQ(m_list.Entry(0)->release, Emulator::V5udKeyboard::kDefaultRelease);
    EXPECT_EQ(h70.Device().OpenHandleCount(0), 0u) << "the boot keyboard interface is left alone";
}

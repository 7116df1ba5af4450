/*
 * Tests the hidraw back end against a fake sysfs tree in a temporary directory, the functions that
 * build interface names from hidraw paths, and the guard that keeps tests away from the machine's
 * real devices. FakeSysfs::SetUp writes USB attribute files, a uevent file and report descriptors
 * loaded from fixtures, and links each node under class/hidraw, including one link that dangles.
 * Backend() points a HidrawBackend at that class directory and at a dev directory the fixture
 * never creates, so enumeration can succeed while every open fails. The real-system test switches
 * the process-wide back end to Hidraw and sets it back to Virtual at the end.
 */
#include "platform/core/Files.h"
#include "platform/hid/BackendSelection.h"
#include "platform/hid/Enumerate.h"
#include "platform/hid/HidDevice.h"
#include "platform/hid/HotplugMonitor.h"
#include "platform/hid/InterfaceName.h"
#include "platform/hid/hidraw/HidrawBackend.h"
#include "platform/hid/hidraw/SysfsHidraw.h"
#include "tests/hid/DescriptorFixture.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

using namespace Platform;
using namespace Platform::Hid;

namespace {

// The paths are relative to the fake root. A node sits at <hid device>/hidraw/<node>, so
// Parent(Parent(node)) is the HID device directory that holds report_descriptor and uevent.
constexpr const char* kUsbDevice = "devices/pci0000:00/0000:00:14.0/usb1/1-2";
constexpr const char* kKeyboardNode = "devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/0003:258A:010C.0004/hidraw/hidraw0";
// The keyboard and vendor nodes sit under the same kUsbDevice on interfaces 1.0 and 1.1. Both
// therefore share its bcdDevice, manufacturer and product files.
constexpr const char* kVendorNode = "devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.1/0003:258A:010C.0005/hidraw/hidraw3";
// The Bluetooth node gets no USB attribute files. Its product comes only from the uevent written
// in SetUp.
constexpr const char* kBluetoothNode = "devices/pci0000:00/0000:00:14.0/usb1/1-9/1-9:1.0/bluetooth/hci0/hci0:256/"
                                       "0005:046D:B342.0007/hidraw/hidraw10";

// A copy of the sysfs entries the back end reads: a composite USB keyboard whose
// second interface carries four top-level collections, a Bluetooth keyboard, and a
// class entry whose node has gone.
class FakeSysfs : public testing::Test {
protected:
    void SetUp() override
    {
        // The value is read as hex: the enumeration test expects release 0x0105.
        WriteFile(std::string(kUsbDevice) + "/bcdDevice", "0105\n");
        WriteFile(std::string(kUsbDevice) + "/manufacturer", "Vantor\n");
        WriteFile(std::string(kUsbDevice) + "/product", "HOLM H70\n");
        AddNode(kKeyboardNode, "boot_keyboard");
        AddNode(kVendorNode, "composite_keyboard");
        AddNode(kBluetoothNode, "boot_keyboard");
        // HID_NAME becomes the Bluetooth interface's product. The test expects an empty
        // manufacturer and a release of 0 for it.
        WriteFile(Parent(Parent(kBluetoothNode)) + "/uevent",
            "DRIVER=hid-generic\nHID_ID=0005:0000046D:0000B342\nHID_NAME=BT Keyboard\nHID_PHYS=aa:bb\n");
        // The link points at a path that is never created. Enumeration must leave hidraw7 out, and
        // Open must refuse its name.
        ASSERT_EQ(::symlink(Root("devices/gone/0003:1111:2222.0001/hidraw/hidraw7").c_str(),
                      Root("class/hidraw/hidraw7").c_str()),
            0);
    }

    std::string Root(const std::string& path) const { return m_root / path; }
    // Drops the last path component. For a path without '/', rfind gives npos and substr returns
    // the whole path.
    static std::string Parent(const std::string& path) { return path.substr(0, path.rfind('/')); }

    void WriteFile(const std::string& path, const std::string& content)
    {
        // An ASSERT inside a helper ends only the helper. The failure is still recorded for the
        // test.
        ASSERT_TRUE(MakeDirectoryPath(Parent(Root(path))));
        ASSERT_TRUE(WriteFileAtomically(Root(path), content));
    }

    void AddNode(const std::string& node, const std::string& descriptor)
    {
        const std::vector<uint8_t> bytes = LoadDescriptor(descriptor);
        // The string is built from the byte range, so zero bytes in the descriptor are written as
        // well.
        WriteFile(Parent(Parent(node)) + "/report_descriptor", std::string(bytes.begin(), bytes.end()));
        // The node directory itself stays empty, as the target of the class link, like a real
        // sysfs class entry.
        ASSERT_TRUE(MakeDirectoryPath(Root(node)));
        ASSERT_TRUE(MakeDirectoryPath(Root("class/hidraw")));
        // The link name is the last component, for example "hidraw3".
        const std::string name = node.substr(node.rfind('/') + 1);
        ASSERT_EQ(::symlink(Root(node).c_str(), Root("class/hidraw/" + name).c_str()), 0);
    }

    HidrawBackend Backend() const { return HidrawBackend(Root("class/hidraw"), Root("dev")); }

    TestSupport::TempDir m_root;
};

} // namespace

TEST_F(FakeSysfs, EnumerationDescribesEveryCollectionOfEveryNode)
{
    // Six names result: one for hidraw0, four collections for hidraw3 and one for hidraw10. The
    // dangling hidraw7 gives none.
    const std::vector<InterfaceInfo> interfaces = Backend().Enumerate();
    std::vector<std::string> names;
    for (const InterfaceInfo& info : interfaces)
        names.push_back(info.name);
    // In node number order, hidraw10 after hidraw3; one interface per collection.
    EXPECT_EQ(names,
        (std::vector<std::string> { "hid#vid_258a&pid_010c&mi_00#hidraw0", "hid#vid_258a&pid_010c&mi_01&col01#hidraw3",
            "hid#vid_258a&pid_010c&mi_01&col02#hidraw3", "hid#vid_258a&pid_010c&mi_01&col03#hidraw3",
            "hid#vid_258a&pid_010c&mi_01&col04#hidraw3", "hid#vid_046d&pid_b342#hidraw10" }));
    ASSERT_EQ(interfaces.size(), 6u);

    const InterfaceInfo& keyboard = interfaces[0];
    EXPECT_EQ(keyboard.interfaceNumber, 0);
    EXPECT_EQ(keyboard.release, 0x0105);
    EXPECT_EQ(keyboard.manufacturer, "Vantor");
    EXPECT_EQ(keyboard.product, "HOLM H70");
    EXPECT_EQ(keyboard.usagePage, 0x01);
    EXPECT_EQ(keyboard.inputReportLength, 9u);

    // Index 4 is col04 of hidraw3, the last collection on the vendor interface.
    const InterfaceInfo& vendor = interfaces[4];
    EXPECT_EQ(vendor.vendorId, 0x258A);
    EXPECT_EQ(vendor.productId, 0x010C);
    EXPECT_EQ(vendor.interfaceNumber, 1);
    EXPECT_EQ(vendor.usagePage, 0xFF00);
    EXPECT_EQ(vendor.featureReportLength, 520u);
    EXPECT_EQ(vendor.inputReportLength, 0u);

    // A node with no USB interface in its path gets interfaceNumber -1, and its name has no "mi_"
    // part.
    const InterfaceInfo& bluetooth = interfaces[5];
    EXPECT_EQ(bluetooth.interfaceNumber, -1);
    EXPECT_EQ(bluetooth.product, "BT Keyboard");
    EXPECT_EQ(bluetooth.manufacturer, "");
    EXPECT_EQ(bluetooth.release, 0);
}

TEST_F(FakeSysfs, RemovalNameOfASingleCollectionNodeMatchesItsArrivalName)
{
    // A removal has only the path to go on. For a single-collection node, the name built from the
    // path alone must equal the enumerated name, or a removal would not match the arrival.
    const auto identity = IdentifyHidrawPath(Root(kKeyboardNode));
    ASSERT_TRUE(identity);
    const auto node = DescribeHidrawNode(Root(kKeyboardNode));
    ASSERT_TRUE(node);
    // Only a single-collection node can match, because several collections add "&colNN" to the
    // enumerated names.
    ASSERT_EQ(node->interfaces.size(), 1u);
    EXPECT_EQ(PlainInterfaceName(*identity), node->interfaces[0].info.name);
}

TEST_F(FakeSysfs, OpenFindsNoInterfaceThatIsNotThere)
{
    HidrawBackend backend = Backend();
    // Each name fails for a different reason: no /dev node, a plain name for a multi-collection
    // node, the dangling hidraw7, or a ".." in the node part. All must give NotConnected with "no
    // interface".
    for (const char* name : { "hid#vid_258a&pid_010c&mi_00#hidraw0", // listed, but /dev has no node
             "hid#vid_258a&pid_010c&mi_01#hidraw3",                   // the node has collections
             "hid#vid_1111&pid_2222#hidraw7", "hid#vid_258a&pid_010c&mi_00#hidraw0/../hidraw3" }) {
        SCOPED_TRACE(name);
        const OpenOutcome outcome = backend.Open(name);
        EXPECT_EQ(outcome.status, HidStatus::NotConnected);
        EXPECT_FALSE(outcome.connection);
        EXPECT_THAT(outcome.error, testing::HasSubstr("no interface"));
    }
}

TEST(HidrawPath, IdentifiesTheDeviceFromThePathAlone)
{
    struct Case {
        const char* path;
        const char* name; // nullptr: not a hidraw node path
    };
    // The rejected paths, in order, have a non-numeric node number, no hidraw directory level, a
    // two-part identifier, a colon where the dot should be, too few components, and nothing at
    // all.
    const Case cases[] {
        { "/sys/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.1/0003:258A:010C.0005/hidraw/hidraw3",
            "hid#vid_258a&pid_010c&mi_01#hidraw3" },
        // Behind hubs; interface numbers are decimal in the path, hex in the name.
        { "/devices/pci0000:00/usb3/3-1/3-1.4/3-1.4.2/3-1.4.2:1.10/0003:0603:1020.0010/hidraw/hidraw12",
            "hid#vid_0603&pid_1020&mi_0a#hidraw12" },
        { "/devices/virtual/misc/uhid/0003:1234:ABCD.0001/hidraw/hidraw2", "hid#vid_1234&pid_abcd#hidraw2" },
        { "/devices/platform/i2c/0018:06CB:7E7E.0002/hidraw/hidraw1", "hid#vid_06cb&pid_7e7e#hidraw1" },
        { "/devices/x/0003:258A:010C.0005/hidraw/hidrawX", nullptr },
        { "/devices/x/0003:258A:010C.0005/hidraw3", nullptr },
        { "/devices/x/0003:258A.0005/hidraw/hidraw3", nullptr },
        { "/devices/x/0003:258A:010C:0005/hidraw/hidraw3", nullptr },
        { "hidraw/hidraw3", nullptr },
        { "", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto identity = IdentifyHidrawPath(c.path);
        // A path must be identified exactly when the case expects a name.
        ASSERT_EQ(identity.has_value(), c.name != nullptr);
        if (identity) {
            EXPECT_EQ(PlainInterfaceName(*identity), c.name);
        }
    }
}

TEST(InterfaceName, FollowsTheShapeOfWindowsInterfacePaths)
{
    // The fields are vendor, product, interface, collection and node. Interface -1 drops "mi_",
    // and collection 0 drops "&col".
    EXPECT_EQ(FormatInterfaceName({ 0x258A, 0x010C, 1, 0, "hidraw3" }), "hid#vid_258a&pid_010c&mi_01#hidraw3");
    EXPECT_EQ(FormatInterfaceName({ 0x0603, 0x1020, 0, 2, "vhid4" }), "hid#vid_0603&pid_1020&mi_00&col02#vhid4");
    EXPECT_EQ(FormatInterfaceName({ 0xABCD, 0x0001, -1, 0, "hidraw9" }), "hid#vid_abcd&pid_0001#hidraw9");
    EXPECT_EQ(InterfaceNodeOf("hid#vid_258a&pid_010c&mi_01#hidraw3"), "hidraw3");
    // Comparison ignores case but not length, so "hidraw33" is a different node from "hidraw3".
    EXPECT_TRUE(SameInterfaceName("HID#VID_258A&PID_010C&MI_01#HIDRAW3", "hid#vid_258a&pid_010c&mi_01#hidraw3"));
    EXPECT_FALSE(SameInterfaceName("hid#vid_258a&pid_010c&mi_01#hidraw3", "hid#vid_258a&pid_010c&mi_01#hidraw33"));
}

// Runs against the machine's real hidraw nodes, of which a build machine usually has
// none: listing, monitoring and opening must all cope.
TEST(HidrawBackend, RealSystemIsListedAndMonitoredWithoutCrashing)
{
    // Lists the system's devices and opens only names that cannot exist, so it asks for
    // the real devices the suite otherwise refuses.
    const std::string guard = std::getenv("VANTOR_HID_REAL_DEVICES") ? std::getenv("VANTOR_HID_REAL_DEVICES") : "";
    // The previous value, or "" when the variable was unset, is put back at the end of the test.
    ASSERT_EQ(::setenv("VANTOR_HID_REAL_DEVICES", "allow", 1), 0);
    // UseBackend changes the back end for the whole process. Virtual is restored below, the bus
    // that the other tests use.
    UseBackend(BackendKind::Hidraw);
    for (const InterfaceInfo& info : Enumerate())
        EXPECT_THAT(info.name, testing::StartsWith("hid#vid_"));
    // The callback does nothing. One Dispatch must return whether or not the machine has any
    // hidraw nodes.
    HotplugMonitor monitor([](const HotplugEvent&) {});
    monitor.Dispatch();

    HidDevice handle;
    // Every name must fail as not connected: an absent node number, paths that try to climb out of
    // /dev, a node that appears with a vendor and product of zero, and names with no usable parts.
    for (const char* name : { "hid#vid_258a&pid_010c&mi_01#hidraw99999", "hid#vid_258a&pid_010c&mi_01#../../dev/null",
             "hid#vid_0000&pid_0000#hidraw0/../../null", "hid#vid_0000&pid_0000#hidraw0", "#", "" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(handle.Open(name), HidStatus::NotConnected);
        EXPECT_FALSE(handle.IsOpen());
    }
    UseBackend(BackendKind::Virtual);
    ::setenv("VANTOR_HID_REAL_DEVICES", guard.c_str(), 1);
}

// Every test runs with the guard on (the suite registers it so): the system's own
// devices are neither listed nor opened, so a test that forgot the virtual bus fails
// instead of driving a keyboard on the desk.
TEST(HidrawGuard, TestsNeverReachTheSystemsDevices)
{
    // With "refuse", enumeration is empty and Open fails with Failed and "refused", unlike the
    // NotConnected that an absent node gives.
    ASSERT_EQ(::setenv("VANTOR_HID_REAL_DEVICES", "refuse", 1), 0);
    EXPECT_THAT(HidrawBackend::Instance().Enumerate(), testing::IsEmpty());
    const OpenOutcome outcome = HidrawBackend::Instance().Open("hid#vid_258a&pid_010c&mi_01#hidraw0");
    EXPECT_EQ(outcome.status, HidStatus::Failed);
    EXPECT_THAT(outcome.error, testing::HasSubstr("refused"));
    EXPECT_EQ(outcome.connection, nullptr);
}

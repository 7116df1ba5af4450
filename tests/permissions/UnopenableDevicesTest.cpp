// A keyboard or boot loader that is plugged in but whose hidraw node this user may not
// open: the command-line programs say which rule grants access and how to install it,
// instead of reporting that nothing is attached. The nodes live in a copy of the sysfs
// entries with device files of mode 000; root, who would open them anyway, runs the
// programs without its power to override file modes.
#include "platform/core/Files.h"
#include "platform/hid/hidraw/HidrawBackend.h"
#include "tests/hid/DescriptorFixture.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kH70Usb = "sys/devices/pci0000:00/0000:00:14.0/usb1/1-2";
constexpr const char* kH70VendorNode
    = "sys/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.1/0003:258A:010C.0005/hidraw/hidraw3";
constexpr const char* kBootLoaderUsb = "sys/devices/pci0000:00/0000:00:14.0/usb1/1-3";
constexpr const char* kBootLoaderNode
    = "sys/devices/pci0000:00/0000:00:14.0/usb1/1-3/1-3:1.0/0003:0603:1020.0006/hidraw/hidraw5";
// A single intel HEX record that is not the sample image, which only demo runs take.
constexpr const char* kFirmwareHex = ":0400000001020304F2\n:00000001FF\n";

class UnopenableDevices : public ::testing::Test {
protected:
    std::string Root(const std::string& path) const { return m_root / path; }
    static std::string Parent(const std::string& path) { return path.substr(0, path.rfind('/')); }

    void WriteFile(const std::string& path, const std::string& content)
    {
        ASSERT_TRUE(Platform::MakeDirectoryPath(Parent(Root(path))));
        ASSERT_TRUE(Platform::WriteFileAtomically(Root(path), content));
    }

    // A USB device with one hidraw node whose device file nobody may open.
    void AddDevice(const std::string& usb, const std::string& node, const std::string& descriptor)
    {
        WriteFile(usb + "/bcdDevice", "0105\n");
        WriteFile(usb + "/manufacturer", "Vantor\n");
        WriteFile(usb + "/product", "keyboard\n");
        const std::vector<uint8_t> bytes = LoadDescriptor(descriptor);
        WriteFile(Parent(Parent(node)) + "/report_descriptor", std::string(bytes.begin(), bytes.end()));
        ASSERT_TRUE(Platform::MakeDirectoryPath(Root(node)));
        ASSERT_TRUE(Platform::MakeDirectoryPath(Root("sys/class/hidraw")));
        const std::string name = node.substr(node.rfind('/') + 1);
        ASSERT_EQ(::symlink(Root(node).c_str(), Root("sys/class/hidraw/" + name).c_str()), 0);
        WriteFile("dev/" + name, "");
        ASSERT_EQ(::chmod(Root("dev/" + name).c_str(), 0), 0);
    }

    // The program on this copy of the system's devices, never with root's override of
    // file modes.
    TestSupport::ProcessResult Run(const std::string& program, std::vector<std::string> arguments)
    {
        const TestSupport::ScopedEnv root(Platform::Hid::HidrawBackend::kRootVariable, m_root.Path());
        if (::geteuid() != 0)
            return TestSupport::RunProcess(program, arguments);
        arguments.insert(arguments.begin(), { "--bounding-set", "-dac_override,-dac_read_search", "--", program });
        return TestSupport::RunProcess("/usr/bin/setpriv", arguments);
    }

    TestSupport::IsolatedHome m_home;
    TestSupport::TempDir m_root;
};

std::string RuleAdvice()
{
    return std::string("the udev rule ") + PROGRAM_FOLDER + "/60-vantor.rules gives the user at the seat access: "
        + "install it with 'pkexec " + PROGRAM_FOLDER + "/vantor-udev-setup'";
}

} // namespace

TEST_F(UnopenableDevices, VantorctlNamesTheRuleAndItsCommandInOneLine)
{
    AddDevice(kH70Usb, kH70VendorNode, "vendor_feature_520");
    for (const char* command : { "devices", "status", "profile" }) {
        const TestSupport::ProcessResult result = Run(VANTORCTL, { command });
        EXPECT_EQ(result.exitStatus, 1) << command;
        EXPECT_EQ(result.err, "vantorctl: no permission to open hid#vid_258a&pid_010c&mi_01#hidraw3; " + RuleAdvice()
                + "\n")
            << command;
        EXPECT_EQ(result.out, "") << command;
    }
}

TEST_F(UnopenableDevices, VantorctlWithoutAnyKeyboardStillSaysNoneIsFound)
{
    AddDevice(kBootLoaderUsb, kBootLoaderNode, "boot_loader_command");
    const TestSupport::ProcessResult result = Run(VANTORCTL, { "devices" });
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_NE(result.out.find("no keyboard found"), std::string::npos) << result.out;
}

TEST_F(UnopenableDevices, FlashdeskBatchNamesTheRuleInsteadOfAnEmptyStation)
{
    AddDevice(kBootLoaderUsb, kBootLoaderNode, "boot_loader_command");
    WriteFile("firmware.hex", kFirmwareHex);
    const TestSupport::ProcessResult result = Run(FLASHDESK, { "--batch", "--hex", Root("firmware.hex") });
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.err.find("Flashdesk: no permission to open hid#vid_0603&pid_1020&mi_00"), std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find(RuleAdvice() + "\n"), std::string::npos) << result.err;
}

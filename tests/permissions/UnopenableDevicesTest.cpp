// A keyboard or boot loader that is plugged in but whose hidraw node this user may not
// open: the command-line programs say which rule grants access and how to install it,
// instead of reporting that nothing is attached. The nodes live in a copy of the sysfs
// entries with device files of mode 000; root, who would open them anyway, runs the
// programs without its power to override file modes.
#include "platform/hid/hidraw/HidrawBackend.h"
#include "tests/hid/UnopenableSysfs.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// A single intel HEX record that is not the sample image, which only demo runs take.
constexpr const char* kFirmwareHex = ":0400000001020304F2\n:00000001FF\n";

class UnopenableDevices : public ::testing::Test {
protected:
    void AddDevice(const std::string& usb, const std::string& node, const std::string& descriptor)
    {
        ASSERT_TRUE(m_sysfs.AddDevice(usb, node, descriptor));
    }

    // The program on this copy of the system's devices.
    TestSupport::ProcessResult Run(const std::string& program, const std::vector<std::string>& arguments)
    {
        const TestSupport::ScopedEnv root(Platform::Hid::HidrawBackend::kRootVariable, m_sysfs.Root());
        std::vector<std::string> launcher = UnopenableSysfs::Launcher();
        if (launcher.empty())
            return TestSupport::RunProcess(program, arguments);
        launcher.push_back(program);
        launcher.insert(launcher.end(), arguments.begin(), arguments.end());
        return TestSupport::RunProcess(launcher.front(), { launcher.begin() + 1, launcher.end() });
    }

    TestSupport::IsolatedHome m_home;
    UnopenableSysfs m_sysfs;
};

std::string RuleAdvice()
{
    return std::string("the udev rule ") + PROGRAM_FOLDER + "/60-vantor.rules gives the user at the seat access: "
        + "install it with 'pkexec " + PROGRAM_FOLDER + "/vantor-udev-setup'";
}

} // namespace

TEST_F(UnopenableDevices, VantorctlNamesTheRuleAndItsCommandInOneLine)
{
    AddDevice(UnopenableSysfs::kH70Usb, UnopenableSysfs::kH70VendorNode, "vendor_feature_520");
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
    AddDevice(UnopenableSysfs::kBootLoaderUsb, UnopenableSysfs::kBootLoaderNode, "boot_loader_command");
    const TestSupport::ProcessResult result = Run(VANTORCTL, { "devices" });
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_NE(result.out.find("no keyboard found"), std::string::npos) << result.out;
}

TEST_F(UnopenableDevices, FlashdeskBatchNamesTheRuleInsteadOfAnEmptyStation)
{
    AddDevice(UnopenableSysfs::kBootLoaderUsb, UnopenableSysfs::kBootLoaderNode, "boot_loader_command");
    ASSERT_TRUE(m_sysfs.WriteFile("firmware.hex", kFirmwareHex));
    const TestSupport::ProcessResult result = Run(FLASHDESK, { "--batch", "--hex", m_sysfs / "firmware.hex" });
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.err.find("Flashdesk: no permission to open hid#vid_0603&pid_1020&mi_00"), std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find(RuleAdvice() + "\n"), std::string::npos) << result.err;
}

// The window's remedy for a keyboard it may not open: the udev rule installed through
// pkexec, as a plain argument vector, then the keyboards detected again without a
// restart. A stand-in pkexec first on PATH records what it was given.
#include "emulator/V5udKeyboard.h"
#include "platform/core/Files.h"
#include "tests/shell/FakeControllerView.h"
#include "tests/support/EmulatedKeyboardRig.h"
#include "vantordriver/shell/KeyboardPermissions.h"
#include "vantordriver/shell/VantorController.h"
#include "vantordriver/store/DataFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

constexpr const char* kInterface = "hid#vid_258a&pid_010c&mi_01#hidraw3";

class RuleInstall : public ::testing::Test, protected TestSupport::EmulatedKeyboardRig {
protected:
    RuleInstall()
    {
        SetDataFolder(m_home.Dir() / "data/");
        CreateStoreFolder();
        m_controller.Start(EmulatedModels());
    }
    ~RuleInstall() override { SetDataFolder(""); }

    // A pkexec that writes its arguments, one per line, and ends with this status.
    void StandInPkexec(int status)
    {
        const std::string script = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + Recorded() + "'\nexit "
            + std::to_string(status) + "\n";
        ASSERT_TRUE(Platform::MakeDirectoryPath(m_tools.Path()));
        ASSERT_TRUE(Platform::WriteFileAtomically(m_tools / "pkexec", script));
        ASSERT_EQ(::chmod((m_tools / "pkexec").c_str(), 0755), 0);
    }
    std::string Recorded() const { return m_tools / "arguments"; }

    KeyboardPermissions Problem() const
    {
        return KeyboardPermissions({ kInterface }, Platform::Hid::UdevRuleInstallIn("/opt/vantor's tools"));
    }
    // The install's two halves, with the wait for pkexec between them done here.
    KeyboardPermissions::InstallResult Install()
    {
        const KeyboardPermissions problem = Problem();
        KeyboardPermissions::InstallResult failure;
        const pid_t pkexec = problem.StartInstall(failure);
        if (pkexec < 0)
            return failure;
        int status = 0;
        EXPECT_EQ(::waitpid(pkexec, &status, 0), pkexec);
        return problem.FinishInstall(m_controller, status);
    }

    TestSupport::TempDir m_tools;
    TestSupport::ScopedEnv m_path { "PATH", m_tools.Path() + ":" + std::string(std::getenv("PATH")) };
    FakeControllerView m_view;
    VantorController m_controller { m_devices, m_library, m_view, m_home.Dir() / "app/" };
};

} // namespace

TEST(RuleAdvice, NamesTheRuleAndAPkexecCommandWithoutAShell)
{
    const Platform::Hid::UdevRuleInstall install = Platform::Hid::UdevRuleInstallIn("/opt/vantor's tools");
    EXPECT_EQ(install.rulePath, "/opt/vantor's tools/60-vantor.rules");
    EXPECT_EQ(install.command, (std::vector<std::string> { "pkexec", "/opt/vantor's tools/vantor-udev-setup" }));
    // Shown for a person to copy: the folder quoted so that a shell takes it as one word.
    EXPECT_EQ(install.CommandText(), "pkexec '/opt/vantor'\\''s tools/vantor-udev-setup'");
    EXPECT_EQ(KeyboardPermissions({ kInterface }, install).Message(),
        "no permission to open hid#vid_258a&pid_010c&mi_01#hidraw3; the udev rule /opt/vantor's tools/60-vantor.rules "
        "gives the user at the seat access: install it with 'pkexec '/opt/vantor'\\''s tools/vantor-udev-setup''");
}

TEST_F(RuleInstall, InstallsThroughPkexecThenFindsTheKeyboardWithoutARestart)
{
    StandInPkexec(0);
    ASSERT_FALSE(m_controller.DevicePresent());
    // Access granted: the keyboard that was there all along can now be opened.
    Emulator::V5udKeyboard keyboard;
    m_trace.Clear();

    const KeyboardPermissions::InstallResult result = Install();

    EXPECT_TRUE(result) << result.Message();
    // One argument, the helper itself: the folder's space and quote reached it intact,
    // as no shell took the command apart.
    EXPECT_EQ(Platform::ReadWholeFile(Recorded()).value_or(""), "/opt/vantor's tools/vantor-udev-setup\n");
    EXPECT_TRUE(m_controller.DevicePresent());
    EXPECT_EQ(m_controller.DeviceType(), 301);
    EXPECT_FALSE(m_trace.Reports("set-feature").empty()) << "the profile went to the keyboard found";
}

TEST_F(RuleInstall, DismissedOrRefusedConsentLeavesDetectionAlone)
{
    using Outcome = KeyboardPermissions::InstallResult::Outcome;
    struct Case {
        int status;
        Outcome outcome;
        std::string reason;
    };
    for (const Case& c : { Case { 126, Outcome::Dismissed, "the administrator's consent was not given" },
             Case { 127, Outcome::NotAuthorised, "not authorised to install the udev rule" },
             Case { 3, Outcome::Failed, "pkexec ended with status 3" } }) {
        StandInPkexec(c.status);
        Emulator::V5udKeyboard keyboard;
        const KeyboardPermissions::InstallResult result = Install();
        EXPECT_EQ(result.outcome, c.outcome) << c.status;
        EXPECT_EQ(result.Message(), "the udev rule /opt/vantor's tools/60-vantor.rules was not installed: " + c.reason);
        EXPECT_FALSE(m_controller.DevicePresent()) << c.status;
    }
}

TEST_F(RuleInstall, AKeyboardStillRefusedAfterTheInstallIsNotCalledConnected)
{
    StandInPkexec(0);
    Emulator::V5udKeyboard keyboard;
    keyboard.Device().RefuseOpens([] { return true; });

    const KeyboardPermissions::InstallResult result = Install();

    EXPECT_EQ(result.outcome, KeyboardPermissions::InstallResult::Outcome::StillRefused);
    EXPECT_EQ(result.Message(), "the udev rule is installed, but " + keyboard.Device().InterfaceName(0)
            + " still cannot be opened (is this session the one at the seat?)");
    EXPECT_FALSE(m_controller.DevicePresent());
}

// The keyboard-access dialog as a person meets it: the real program on the virtual X
// server with a keyboard this user may not open, "Install" clicked through XTest, and a
// stand-in pkexec first on PATH that records its arguments and then grants access the
// way the installed rule would.
#include "tests/support/Artifacts.h"
#include "tests/app/window/DriverUnderTest.h"
#include "tests/app/window/OnScreen.h"
#include "tests/flashdesk/window/XDesktop.h"
#include "tests/hid/UnopenableSysfs.h"
#include "tests/support/TempDir.h"

#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sys/stat.h>

using TestSupport::ArtifactPath;

namespace {

constexpr unsigned kTitle = 31;
constexpr unsigned kExplanation = 33;
constexpr unsigned kCommand = 34;
constexpr unsigned kInstallButton = 36;
constexpr unsigned kModelTitle = 41;
constexpr unsigned kLightTab = 44;

bool Traced(const std::string& tracePath, const std::string& direction)
{
    std::ifstream trace(tracePath);
    for (std::string line; std::getline(trace, line);)
        if (line.find(" " + direction + " ") != std::string::npos)
            return true;
    return false;
}

class KeyboardAccessWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_desktop.IsOpen())
            GTEST_SKIP() << "no X display (run under xvfb-run)";
    }

    // The pkexec the program finds: it records its arguments, then runs grant.
    void StandInPkexec(const std::string& grant)
    {
        ASSERT_TRUE(Platform::WriteFileAtomically(m_tools / "pkexec",
            "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + m_tools / "arguments" + "'\n" + grant + "\n"));
        ASSERT_EQ(::chmod((m_tools / "pkexec").c_str(), 0755), 0);
    }
    std::string Path() const { return "PATH=" + m_tools.Path() + ":" + std::getenv("PATH"); }

    // Waits for the dialog, checks what it says, and clicks "Install"; `beforeInstall`
    // runs while the dialog is up and nothing is installed yet.
    ShownDriver InstallFromTheDialog(DriverUnderTest& driver, const std::string& screenshot,
        const std::function<void()>& beforeInstall = [] {})
    {
        ShownDriver shown = driver.WaitUntil([](const ShownDriver& s) { return s.editorItems.contains(kInstallButton); });
        if (!shown.editorItems.contains(kInstallButton)) {
            ADD_FAILURE() << "the access dialog did not come up";
            return shown;
        }
        EXPECT_EQ(shown.editorItems.at(kTitle).text, "Keyboard access needed");
        EXPECT_EQ(shown.editorItems.at(kCommand).text, "pkexec " + Helper());
        if (!screenshot.empty()) {
            m_screen.Settled(OnScreen::MainWindowOf(shown));
            const std::string path = ArtifactPath(screenshot);
            EXPECT_TRUE(m_desktop.Screenshot(shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, path));
            std::printf("screenshot: %s\n", path.c_str());
        }
        beforeInstall();
        const ShownArea& install = shown.editorItems.at(kInstallButton);
        if (m_screen.Over(OnScreen::MainWindowOf(shown), OnScreen::RectOf(install)))
            m_desktop.Click((install.left + install.right) / 2, (install.top + install.bottom) / 2);
        return shown;
    }

    // The helper beside the program: the one argument pkexec is given.
    static std::string Helper()
    {
        const std::string program = VANTOR_DRIVER_PROGRAM;
        return program.substr(0, program.rfind('/')) + "/vantor-udev-setup";
    }
    std::string Arguments() const { return Platform::ReadWholeFile(m_tools / "arguments").value_or(""); }

    XDesktop m_desktop;
    OnScreen m_screen { m_desktop };
    TestSupport::IsolatedHome m_home;
    TestSupport::TempDir m_tools;
};

} // namespace

// An emulated H70 whose opens are refused until the stand-in has run: after the
// install the keyboard is found and sent its profile, without a restart.
TEST_F(KeyboardAccessWindow, InstallClickedRunsPkexecOnceAndTheKeyboardIsConnected)
{
    const std::string granted = m_tools / "granted";
    StandInPkexec("touch '" + granted + "'");
    const std::string trace = m_home.Dir() / "trace.txt";
    DriverUnderTest driver(m_home.Dir().Path(), { "--demo=301", "--trace", trace, "--lang", "1033" },
        { "VANTOR_DEMO_REFUSED_UNTIL=" + granted, Path() });
    ShownDriver shown = InstallFromTheDialog(driver, "vantordriver_keyboard_access.png", [&] {
        EXPECT_FALSE(Traced(trace, "set-feature")) << "nothing reached the refused keyboard before";
    });

    shown = driver.WaitUntil([](const ShownDriver& s) { return s.editorItems.empty() && !s.toasts.empty(); });
    EXPECT_TRUE(shown.editorItems.empty()) << "the dialog closed";
    EXPECT_EQ(shown.toasts, std::vector<std::string> { "Device connected!" });
    EXPECT_EQ(Arguments(), Helper() + "\n") << "one argument, no shell";
    EXPECT_TRUE(Traced(trace, "set-feature")) << "the profile went to the keyboard found without a restart";
    EXPECT_EQ(shown.controls[kModelTitle].title, "HOLM H70");

    // A page that needs a keyboard opens now, once the message box (two seconds, in
    // the middle of the screen and so of the window) has gone.
    const ScreenRect window = OnScreen::MainWindowOf(shown);
    const auto [x, y] = DriverUnderTest::CentreOf(shown, kLightTab);
    ASSERT_TRUE(m_screen.MainWindowAt(window, (window.left + window.right) / 2, (window.top + window.bottom) / 2));
    ASSERT_TRUE(m_screen.MainWindowAt(window, x, y));
    m_desktop.Click(x, y);
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.page == 2; });
    EXPECT_EQ(shown.page, 2);
}

// The hidraw back end over a copy of sysfs whose H70 node has mode 000: its EACCES
// brings the dialog, and once the stand-in has opened the node's mode the dialog goes.
// (The copy's node is a plain file, so no keyboard can answer behind it.)
TEST_F(KeyboardAccessWindow, ANodeRefusedOnTheHidrawBackEndBringsTheDialog)
{
    UnopenableSysfs sysfs;
    ASSERT_TRUE(sysfs.AddDevice(UnopenableSysfs::kH70Usb, UnopenableSysfs::kH70VendorNode, "vendor_feature_520"));
    StandInPkexec("chmod 666 '" + sysfs.DeviceFile(UnopenableSysfs::kH70VendorNode) + "'");
    DriverUnderTest driver(m_home.Dir().Path(), { "--lang", "1033" }, { "VANTOR_HIDRAW_ROOT=" + sysfs.Root(), Path() },
        UnopenableSysfs::Launcher());
    InstallFromTheDialog(driver, "");

    const ShownDriver shown = driver.WaitUntil([](const ShownDriver& s) { return s.answered && s.editorItems.empty(); });
    EXPECT_TRUE(shown.answered && shown.editorItems.empty()) << "the dialog closed";
    EXPECT_EQ(Arguments(), Helper() + "\n") << "one argument, no shell";
}

// pkexec as it behaves while polkit's agent asks: it waits, here until the test answers
// for the user. Meanwhile the dialog is off the screen, the window painted where it
// was, and the program answers; the keyboard is found once the answer came.
TEST_F(KeyboardAccessWindow, WhilePolkitAsksTheWindowPaintsAndAnswers)
{
    const std::string granted = m_tools / "granted";
    const std::string answer = m_tools / "answer";
    StandInPkexec("waited=0\nwhile [ ! -e '" + answer + "' ] && [ $waited -lt 600 ]; do sleep 0.05; waited=$((waited + 1)); done\n"
        + "[ -e '" + answer + "' ] || exit 126\ntouch '" + granted + "'");
    const std::string trace = m_home.Dir() / "trace.txt";
    DriverUnderTest driver(m_home.Dir().Path(), { "--demo=301", "--trace", trace, "--lang", "1033" },
        { "VANTOR_DEMO_REFUSED_UNTIL=" + granted, Path() });
    std::vector<std::pair<int, int>> samples;
    std::vector<uint32_t> dialogPixels;
    ShownDriver shown = InstallFromTheDialog(driver, "", [&] {
        const ShownArea text = driver.Shown().editorItems[kExplanation];
        for (int step = 1; step <= 5; ++step)
            samples.emplace_back(text.left + (text.right - text.left) * step / 6, (text.top + text.bottom) / 2);
        for (const auto& [x, y] : samples)
            dialogPixels.push_back(m_desktop.PixelAt(x, y));
    });
    for (int waited = 0; Arguments().empty() && waited < 300; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_FALSE(Arguments().empty()) << "pkexec was started";

    shown = driver.Shown();
    EXPECT_TRUE(shown.answered) << "the program answered while pkexec waited";
    std::vector<uint32_t> askingPixels;
    for (int attempt = 0; attempt < 20 && (askingPixels.empty() || askingPixels == dialogPixels); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        askingPixels.clear();
        for (const auto& [x, y] : samples)
            askingPixels.push_back(m_desktop.PixelAt(x, y));
    }
    EXPECT_NE(askingPixels, dialogPixels) << "the dialog left the screen and the window painted in its place";
    const std::string path = ArtifactPath("vantordriver_keyboard_access_asking.png");
    EXPECT_TRUE(m_desktop.Screenshot(shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, path));
    std::printf("screenshot: %s\n", path.c_str());
    EXPECT_FALSE(Traced(trace, "set-feature")) << "nothing reached the keyboard before the answer";

    ASSERT_TRUE(Platform::WriteFileAtomically(answer, ""));
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.editorItems.empty() && !s.toasts.empty(); });
    EXPECT_TRUE(shown.editorItems.empty()) << "the dialog closed";
    EXPECT_EQ(shown.toasts, std::vector<std::string> { "Device connected!" });
    EXPECT_TRUE(Traced(trace, "set-feature")) << "the profile went to the keyboard found after the answer";
}

// The keyboard-access dialog as a person meets it: the real program on the virtual X
// server with an emulated H70 whose every open is refused for lack of permission, as a
// hidraw node is before the udev rule is installed. "Install" is clicked through XTest;
// a stand-in pkexec first on PATH records its arguments and lets the keyboard be opened.
#include "tests/app/window/DriverUnderTest.h"
#include "tests/flashdesk/window/XDesktop.h"
#include "tests/support/TempDir.h"

#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace {

constexpr unsigned kTitle = 31;
constexpr unsigned kCommand = 34;
constexpr unsigned kInstallButton = 36;
constexpr unsigned kModelTitle = 41;
constexpr unsigned kLightTab = 44;

std::string ArtifactPath(const std::string& name)
{
    const char* configured = std::getenv("VANTOR_TEST_ARTIFACTS");
    const std::string folder = configured && *configured ? configured : "test-artifacts";
    Platform::MakeDirectoryPath(folder);
    return Platform::JoinPath(folder, name);
}

bool Traced(const std::string& tracePath, const std::string& direction)
{
    std::ifstream trace(tracePath);
    for (std::string line; std::getline(trace, line);)
        if (line.find(" " + direction + " ") != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(KeyboardAccessWindow, InstallClickedRunsPkexecOnceAndTheKeyboardIsConnected)
{
    XDesktop desktop;
    if (!desktop.IsOpen())
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    TestSupport::IsolatedHome home;
    TestSupport::TempDir tools;
    const std::string granted = tools / "granted";
    const std::string arguments = tools / "arguments";
    ASSERT_TRUE(Platform::WriteFileAtomically(tools / "pkexec",
        "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + arguments + "'\ntouch '" + granted + "'\n"));
    ASSERT_EQ(::chmod((tools / "pkexec").c_str(), 0755), 0);
    const std::string trace = home.Dir() / "trace.txt";

    DriverUnderTest driver(home.Dir().Path(), { "--demo=301", "--trace", trace, "--lang", "1033" },
        { "VANTOR_DEMO_REFUSED_UNTIL=" + granted, "PATH=" + tools.Path() + ":" + std::getenv("PATH") });
    ShownDriver shown = driver.WaitUntil([](const ShownDriver& s) { return s.editorItems.contains(kInstallButton); });
    ASSERT_TRUE(shown.editorItems.contains(kInstallButton)) << "the access dialog came up";
    EXPECT_EQ(shown.editorItems.at(kTitle).text, "Keyboard access needed");
    const std::string helper = std::string(VANTOR_DRIVER_PROGRAM).substr(0, std::string(VANTOR_DRIVER_PROGRAM).rfind('/'))
        + "/vantor-udev-setup";
    EXPECT_EQ(shown.editorItems.at(kCommand).text, "pkexec " + helper);
    EXPECT_FALSE(Traced(trace, "set-feature")) << "nothing reached the refused keyboard";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::string screenshot = ArtifactPath("vantordriver_keyboard_access.png");
    EXPECT_TRUE(desktop.Screenshot(shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, screenshot));
    std::printf("screenshot: %s\n", screenshot.c_str());

    const ShownArea& install = shown.editorItems.at(kInstallButton);
    desktop.Click((install.left + install.right) / 2, (install.top + install.bottom) / 2);
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.editorItems.empty() && !s.toasts.empty(); });
    EXPECT_TRUE(shown.editorItems.empty()) << "the dialog closed";
    EXPECT_EQ(shown.toasts, std::vector<std::string> { "Device connected!" });
    EXPECT_EQ(Platform::ReadWholeFile(arguments).value_or(""), helper + "\n") << "one argument, no shell";
    EXPECT_TRUE(Traced(trace, "set-feature")) << "the profile went to the keyboard found without a restart";
    EXPECT_EQ(shown.controls[kModelTitle].title, "HOLM H70");

    // A page that needs a keyboard opens now, once the message box (two seconds) has
    // given the window back.
    const auto [x, y] = DriverUnderTest::CentreOf(shown, kLightTab);
    for (int attempt = 0; attempt < 5 && shown.page != 2; ++attempt) {
        desktop.Click(x, y);
        shown = driver.WaitUntil([](const ShownDriver& s) { return s.page == 2; }, std::chrono::seconds(1));
    }
    EXPECT_EQ(shown.page, 2);
}

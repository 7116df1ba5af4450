// The GTK back end on a (virtual) X server: the window settings are made with work
// alongside on another thread only where GTK certainly leaves fonts alone meanwhile;
// wherever something may load code or follow the desktop's fonts, the work is not run.
#include "platform/ui/WindowSystem.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace Ui = Platform::Ui;

namespace {

struct Case {
    const char* what;
    const char* variable; // set for the case, or null
    const char* settingsLine; // in the user's GTK settings file, or null
    bool alongside;
};

} // namespace

TEST(GtkWindowSettings, WorkRunsAlongsideOnlyWhereGtkLeavesFontsAlone)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    // Before GLib first reads the user's configuration folder, which it keeps for good.
    const TestSupport::IsolatedHome home;
    std::string error;
    ASSERT_TRUE(Ui::OpenWindowSystem(Ui::BackendKind::Gtk, &error)) << error;
    // Where GTK reads the user's settings (XDG_CONFIG_HOME).
    const std::filesystem::path settings = std::filesystem::path(home.Config()) / "gtk-3.0" / "settings.ini";
    const Case cases[] = {
        { "a plain X server", nullptr, nullptr, true },
        { "modules from the environment", "GTK_MODULES", nullptr, false },
        { "GTK 3 modules from the environment", "GTK3_MODULES", nullptr, false },
        { "GTK's debugging (its inspector)", "GTK_DEBUG", nullptr, false },
        { "modules in the user's settings", nullptr, "gtk-modules=canberra-gtk-module", false },
        { "a fontconfig timestamp in the user's settings", nullptr, "gtk-fontconfig-timestamp=1", false },
        { "other settings only", nullptr, "gtk-theme-name=Adwaita", true },
    };
    for (const Case& test : cases) {
        if (test.variable)
            ::setenv(test.variable, "anything", 1);
        if (test.settingsLine) {
            std::filesystem::create_directories(settings.parent_path());
            std::ofstream(settings) << "[Settings]\n" << test.settingsLine << "\n";
        }
        std::thread::id ranOn;
        const bool ran = Ui::LoadWindowSettings([&ranOn] { ranOn = std::this_thread::get_id(); });
        EXPECT_EQ(ran, test.alongside) << test.what;
        EXPECT_EQ(ranOn != std::thread::id(), test.alongside) << test.what;
        if (test.alongside) {
            EXPECT_NE(ranOn, std::this_thread::get_id()) << test.what;
        }
        if (test.variable)
            ::unsetenv(test.variable);
        std::filesystem::remove(settings);
    }
    Ui::CloseWindowSystem();
}

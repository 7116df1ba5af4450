// The GTK back end on a (virtual) X server: with the widget theme deferred, the first
// window is made without reading GTK's theme, the environment names the user's theme
// again once the settings exist, and a text entry gets the desktop's theme. Run with
// and without a theme chosen in GTK_THEME.
#include "platform/ui/RectMath.h"
#include "platform/ui/TextEntry.h"
#include "platform/ui/WindowSystem.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <string>

namespace Ui = Platform::Ui;

namespace {

constexpr Ui::RECT kWindow { 100, 100, 400, 300 };

// Whether GTK's current theme defines the colour every theme names for a window's
// background; the empty theme defines nothing.
bool ThemeDefinesBackground()
{
    GtkStyleContext* context = gtk_style_context_new();
    gtk_style_context_set_screen(context, gdk_screen_get_default());
    GdkRGBA colour;
    const bool defined = gtk_style_context_lookup_color(context, "theme_bg_color", &colour);
    g_object_unref(context);
    return defined;
}

} // namespace

TEST(GtkWidgetTheme, TheFirstWindowWaitsForNoThemeAndATextEntryGetsTheDesktops)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    const char* chosen = std::getenv("GTK_THEME");
    const std::string usersChoice = chosen ? chosen : "";

    Ui::DeferWidgetTheme();
    std::string error;
    ASSERT_TRUE(Ui::OpenWindowSystem(Ui::BackendKind::Gtk, &error)) << error;
    Ui::LoadWindowSettings([] {});
    ASSERT_TRUE(Ui::RegisterClass({ "Plain", Ui::DefWindowProc, 0, Ui::CursorShape::Arrow }));
    const Ui::HWND hwnd = Ui::CreateWindowEx(0, "Plain", "plain", Ui::WS_POPUP | Ui::WS_VISIBLE, kWindow.left,
        kWindow.top, Ui::Width(kWindow), Ui::Height(kWindow), nullptr, 0, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_FALSE(ThemeDefinesBackground()) << "GTK read a widget theme for the first window";
    const char* now = std::getenv("GTK_THEME");
    EXPECT_EQ(now ? std::string(now) : "(unset)", usersChoice) << "programs started from here inherit the choice";

    auto entry = Ui::TextEntry::Create(hwnd, [](Ui::TextEntryEvent, const std::string&) {});
    ASSERT_NE(entry, nullptr);
    entry->Place({ 10, 10, 200, 40 });
    entry->Show();
    EXPECT_TRUE(ThemeDefinesBackground()) << "the text entry has no theme";

    entry.reset();
    Ui::DestroyWindow(hwnd);
    Ui::CloseWindowSystem();
}

#include "platform/ui/gtk/GtkWidgetTheme.h"

#include "platform/core/Log.h"
#include "platform/ui/WindowSystem.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <optional>
#include <string>

// Made from PlainTheme.gresource.xml at build time.
extern "C" void vantor_plain_theme_register_resource();

namespace Platform::Ui {
namespace {

// GTK looks a theme up among its resources before the theme folders, under this name.
constexpr const char* kThemeVariable = "GTK_THEME";
constexpr const char* kPlainTheme = "VantorPlain";

enum class ThemeState { Desktop, Plain, Settled };

struct DeferredTheme {
    ThemeState state = ThemeState::Desktop;
    // What GTK_THEME held before the plain theme took its place: a user's choice wins.
    std::optional<std::string> userChoice;
};

DeferredTheme& Deferred()
{
    static DeferredTheme deferred;
    return deferred;
}

} // namespace

void DeferWidgetTheme()
{
    DeferredTheme& deferred = Deferred();
    if (deferred.state != ThemeState::Desktop)
        return;
    if (const char* choice = std::getenv(kThemeVariable); choice && *choice)
        deferred.userChoice = choice;
    vantor_plain_theme_register_resource();
    setenv(kThemeVariable, kPlainTheme, 1);
    deferred.state = ThemeState::Plain;
}

void SettleThemeChoice()
{
    DeferredTheme& deferred = Deferred();
    if (deferred.state != ThemeState::Plain)
        return;
    // The variable exists, so this only swaps its value in place, which other threads
    // reading the environment meanwhile cannot trip over. GTK takes an empty value as
    // none.
    setenv(kThemeVariable, deferred.userChoice ? deferred.userChoice->c_str() : "", 1);
    deferred.state = ThemeState::Settled;
}

void EnsureWidgetTheme()
{
    DeferredTheme& deferred = Deferred();
    if (deferred.state == ThemeState::Desktop)
        return;
    SettleThemeChoice();
    deferred.state = ThemeState::Desktop;
    // GTK reads the theme again whenever its name may have changed.
    if (GtkSettings* settings = gtk_settings_get_default()) {
        g_object_notify(G_OBJECT(settings), "gtk-theme-name");
        Log(LogLevel::Debug, "ui", "the desktop's widget theme is read now that a GTK widget is made");
    }
}

} // namespace Platform::Ui

/*
 * Decides whether GTK building its settings object could touch fontconfig or pango, by checking in
 * turn the display type, three environment variables, two XSETTINGS values and every GTK 3
 * settings.ini. The first sign of risk ends the check and fills why with a reason. The helpers in
 * the anonymous namespace only gather inputs for that check. A default display must already be
 * open, because the XSETTINGS values are the ones GDK read when it opened it.
 */
#include "platform/ui/gtk/GtkSettingsFontUse.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace Platform::Ui {
namespace {

bool EnvironmentSet(const char* name)
{
    // A variable that is present but empty counts as unset.
    const char* value = std::getenv(name);
    return value && *value;
}

// The settings files GTK 3 reads when it makes its settings, lowest priority first.
std::vector<std::string> SettingsFiles()
{
    // An empty or missing GTK_DATA_PREFIX falls back to /usr, which gives
    // /usr/share/gtk-3.0/settings.ini.
    const char* dataPrefix = std::getenv("GTK_DATA_PREFIX");
    std::vector<std::string> files { std::string(dataPrefix && *dataPrefix ? dataPrefix : "/usr")
            + "/share/gtk-3.0/settings.ini",
        "/etc/gtk-3.0/settings.ini" };
    // The list of system config dirs ends with a null entry, and each dir contributes its own
    // gtk-3.0/settings.ini.
    for (const gchar* const* dir = g_get_system_config_dirs(); dir && *dir; ++dir)
        files.push_back(std::string(*dir) + "/gtk-3.0/settings.ini");
    // The user's file comes last. For this check the order does not matter, since a mention in any
    // file fails it.
    files.push_back(std::string(g_get_user_config_dir()) + "/gtk-3.0/settings.ini");
    return files;
}

// Any mention counts, commented out or not: reading the file as GTK does is not worth
// the certainty it would buy.
bool FileMentions(const std::string& path, std::string& why)
{
    gchar* text = nullptr;
    // A missing or unreadable file counts as mentioning nothing.
    if (!g_file_get_contents(path.c_str(), &text, nullptr, nullptr))
        return false;
    // This is a plain substring search over the whole text.
    const bool mentions = std::strstr(text, "gtk-modules") || std::strstr(text, "fontconfig");
    g_free(text);
    if (mentions)
        why = path + " names GTK modules or fontconfig";
    return mentions;
}

} // namespace

bool SettingsCreationLeavesFontsAlone(std::string& why)
{
    GdkDisplay* display = gdk_display_get_default();
    // Wayland, or no display at all, fails here before any setting is read.
    if (!display || !GDK_IS_X11_DISPLAY(display)) {
        why = "not an X11 display";
        return false;
    }
    for (const char* variable : { "GTK_MODULES", "GTK3_MODULES", "GTK_DEBUG" })
        if (EnvironmentSet(variable)) {
            why = std::string(variable) + " is set";
            return false;
        }
    // GDK has read the desktop's XSETTINGS when the display opened.
    GdkScreen* screen = gdk_display_get_default_screen(display);
    GValue timestamp = G_VALUE_INIT;
    // The GValue must hold the setting's type before gdk_screen_get_setting fills it, and it is
    // unset afterwards.
    g_value_init(&timestamp, G_TYPE_INT);
    // A timestamp that is present but zero counts as none.
    const bool stamped = gdk_screen_get_setting(screen, "gtk-fontconfig-timestamp", &timestamp)
        && g_value_get_int(&timestamp) != 0;
    g_value_unset(&timestamp);
    if (stamped) {
        why = "the desktop publishes a fontconfig timestamp";
        return false;
    }
    GValue modules = G_VALUE_INIT;
    g_value_init(&modules, G_TYPE_STRING);
    // A modules string that is null or empty counts as naming no modules.
    const bool moduled = gdk_screen_get_setting(screen, "gtk-modules", &modules) && g_value_get_string(&modules)
        && *g_value_get_string(&modules);
    g_value_unset(&modules);
    if (moduled) {
        why = "the desktop names GTK modules";
        return false;
    }
    // The first file that mentions either name sets why and ends the search.
    for (const std::string& file : SettingsFiles())
        if (FileMentions(file, why))
            return false;
    // Success leaves why as the caller passed it.
    return true;
}

} // namespace Platform::Ui

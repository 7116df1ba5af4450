#pragma once

#include <string>

namespace Platform::Ui {

// Whether GTK making its settings object (the first gtk_settings_get_default, which the
// first window makes otherwise) leaves fontconfig and pango alone. GTK touches them
// there only to follow a desktop's fontconfig timestamp (GNOME publishes one), and the
// modules it may load there can do anything. So it must be an X11 display whose
// XSETTINGS name neither a timestamp nor modules, with no modules and no debugging asked
// for in the environment and no settings file naming either. On false, why says which
// condition failed.
bool SettingsCreationLeavesFontsAlone(std::string& why);

} // namespace Platform::Ui

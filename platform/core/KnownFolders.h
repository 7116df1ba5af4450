#pragma once

#include "platform/core/Export.h"

#include <string>

namespace Platform {

// Every folder below ends with a '/' so that names can be appended directly.

// The folder of the running executable; resources and libraries of the suite sit there.
VANTOR_EXPORT std::string ApplicationFolder();
// The user's home folder ($HOME, else the password database).
VANTOR_EXPORT std::string HomeFolder();
// $XDG_CONFIG_HOME, else ~/.config.
VANTOR_EXPORT std::string ConfigFolder();
// The XDG documents folder from user-dirs.dirs, else ~/Documents.
VANTOR_EXPORT std::string DocumentsFolder();
// The XDG desktop folder from user-dirs.dirs, else ~/Desktop.
VANTOR_EXPORT std::string DesktopFolder();
// $XDG_RUNTIME_DIR when it is a private folder of ours, else a private folder under
// /tmp created on first use; empty when neither is private to this user.
VANTOR_EXPORT std::string RuntimeFolder();

} // namespace Platform

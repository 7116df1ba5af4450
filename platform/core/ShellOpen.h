#pragma once

#include "platform/core/Export.h"

#include <string>

namespace Platform {

// Opens a file the way a desktop's "open" verb does: an executable file is started
// directly, anything else is handed to xdg-open. No shell is involved, so the path is
// never parsed as a command line. The child runs on its own; it is reaped in the
// background. Returns false when nothing could be started.
VANTOR_EXPORT bool ShellOpen(const std::string& path);

} // namespace Platform

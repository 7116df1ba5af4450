#pragma once

#include "platform/core/Export.h"

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// The user's autostart entries: $XDG_CONFIG_HOME/autostart/<name>.desktop, the
// desktop's counterpart of a per-user "Run" value.
class VANTOR_EXPORT Autostart {
public:
    // Writes (or replaces) an entry that starts program with no arguments.
    static bool Set(std::string_view name, std::string_view program);
    // Removes the entry; true when none is left.
    static bool Remove(std::string_view name);
    // The program an entry starts, or nothing when there is no usable entry.
    static std::optional<std::string> Query(std::string_view name);

    static std::string EntryPath(std::string_view name);

    // The Exec value for a program path: quoted as the desktop entry rules require
    // (spaces and reserved characters), then escaped as a desktop-file string.
    static std::string ExecValueFor(std::string_view program);
};

} // namespace Platform

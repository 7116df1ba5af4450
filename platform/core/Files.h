#pragma once

#include "platform/core/Export.h"

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// Replaces path with content so that a crash at any moment leaves either the old or
// the new file, never a torn one: temporary file beside it, fsync, rename, fsync of
// the folder. The file gets mode 0600 & ~umask for a new file, the old mode otherwise.
VANTOR_EXPORT bool WriteFileAtomically(const std::string& path, std::string_view content);

// The whole file, or nothing when it cannot be read.
VANTOR_EXPORT std::optional<std::string> ReadWholeFile(const std::string& path);

// A file a user or another program could have put anything in: read only when it is a
// regular file (after following symlinks) of at most maxBytes. Anything else (a FIFO, a
// device such as /dev/zero, a folder, a file over the limit) is refused at once without
// reading it, with the reason in the error.
struct BoundedRead {
    std::optional<std::string> content;
    std::string error; // "<path> is not a regular file", "... is larger than N bytes", ...
};
VANTOR_EXPORT BoundedRead ReadRegularFile(const std::string& path, size_t maxBytes);

// Creates a folder and every missing parent. Succeeds when the folder exists
// afterwards, whether or not this call created it.
VANTOR_EXPORT bool MakeDirectoryPath(const std::string& path);

VANTOR_EXPORT bool PathExists(const std::string& path);
VANTOR_EXPORT bool IsDirectory(const std::string& path);
VANTOR_EXPORT bool IsExecutableFile(const std::string& path);

// Joins a folder and a name with exactly one separator between them.
VANTOR_EXPORT std::string JoinPath(std::string_view folder, std::string_view name);

} // namespace Platform

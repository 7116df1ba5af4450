/*
 * Resolves the user's standard folders, each ending in '/' through WithSlash. Absolute XDG
 * variables come first, then fixed fallbacks. HomeFolder and ConfigFolder feed UserDir, which
 * parses user-dirs.dirs for the documents and desktop folders. RuntimeFolder accepts only a folder
 * that passes IsPrivateFolder, otherwise it creates one under /tmp.
 */
#include "platform/core/KnownFolders.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"

#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

std::string AbsoluteEnv(const char* name)
{
    const char* value = std::getenv(name);
    // The XDG rules ignore relative paths in these variables.
    return value && value[0] == '/' ? std::string(value) : std::string();
}

// Reads XDG_<NAME>_DIR from user-dirs.dirs: lines of the form
//   XDG_DOCUMENTS_DIR="$HOME/Documents"
// where the value is either absolute or starts with $HOME.
std::string UserDir(const char* key, const char* fallbackName)
{
    const std::string home = HomeFolder();
    if (auto content = ReadWholeFile(ConfigFolder() + "user-dirs.dirs")) {
        std::istringstream lines(*content);
        const std::string prefix = std::string("XDG_") + key + "_DIR=\"";
        for (std::string line; std::getline(lines, line);) {
            // The size check needs at least one character after the opening quote, so a bare
            // `XDG_DOCUMENTS_DIR="` is not read as an empty value.
            if (line.rfind(prefix, 0) != 0 || line.size() < prefix.size() + 1 || line.back() != '"')
                continue;
            std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
            // For example, "$HOME/Documents" with home "/home/u/" becomes "/home/u/Documents".
            // Skipping six characters drops the slash because home already ends in one.
            if (value.rfind("$HOME", 0) == 0)
                value = home + value.substr(value.size() > 5 && value[5] == '/' ? 6 : 5);
            // A value equal to the home folder means the user disabled the folder.
            if (!value.empty() && value[0] == '/' && WithSlash(value) != home)
                return WithSlash(value);
        }
    }
    return home + fallbackName + "/";
}

// lstat means a symlink is never accepted. The folder must be owned by this user and grant no
// group or other permissions.
bool IsPrivateFolder(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()
        && (info.st_mode & 077) == 0;
}

} // namespace

std::string ApplicationFolder()
{
    char path[PATH_MAX];
    // readlink does not add a terminator, so one byte is kept spare and the length builds the
    // string. On failure the current folder is used.
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return "./";
    const std::string exe(path, static_cast<size_t>(length));
    return exe.substr(0, exe.rfind('/') + 1);
}

std::string HomeFolder()
{
    if (std::string home = AbsoluteEnv("HOME"); !home.empty())
        return WithSlash(home);
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return WithSlash(entry->pw_dir);
    return "/";
}

std::string ConfigFolder()
{
    if (std::string config = AbsoluteEnv("XDG_CONFIG_HOME"); !config.empty())
        return WithSlash(config);
    return HomeFolder() + ".config/";
}

std::string DocumentsFolder() { return UserDir("DOCUMENTS", "Documents"); }

std::string DesktopFolder() { return UserDir("DESKTOP", "Desktop"); }

std::string RuntimeFolder()
{
    if (std::string runtime = AbsoluteEnv("XDG_RUNTIME_DIR"); !runtime.empty() && IsPrivateFolder(runtime))
        return WithSlash(runtime);
    // mkdir fails harmlessly when the folder exists; the private check that follows decides
    // whether it is used.
    const std::string fallback = "/tmp/vantor-" + std::to_string(::getuid());
    ::mkdir(fallback.c_str(), 0700);
    if (!IsPrivateFolder(fallback)) {
        Log(LogLevel::Warning, "folders", "%s is not a private folder of this user", fallback.c_str());
        // An empty result means that no private folder is available, and callers must handle that
        // case.
        return {};
    }
    return fallback + "/";
}

} // namespace Platform

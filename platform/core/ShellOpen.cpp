/*
 * Starts either the executable file itself or xdg-open with the path as its single argument, using
 * posix_spawn with the process's environment. A detached thread then waits for the child so it
 * does not linger as a zombie. The result reports only whether the spawn succeeded, never the
 * child's exit status.
 */
#include "platform/core/ShellOpen.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace Platform {

bool ShellOpen(const std::string& path)
{
    const bool direct = IsExecutableFile(path);
    std::string program = direct ? path : "xdg-open";
    std::string argument = path;
    // For a direct start argv[1] is null, so the executable receives no arguments.
    char* argv[] = { program.data(), direct ? nullptr : argument.data(), nullptr };

    pid_t child = 0;
    const int error = direct ? ::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ)
                             : ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log(LogLevel::Warning, "open", "cannot start %s for %s: %s", program.c_str(), path.c_str(),
            std::strerror(error));
        return false;
    }
    std::thread([child] {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

} // namespace Platform

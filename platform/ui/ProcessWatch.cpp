#include "platform/ui/ProcessWatch.h"

#include "platform/core/Log.h"
#include "platform/ui/WindowSystem.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <sys/wait.h>
#include <thread>

namespace Platform::Ui {

// Shared by the owner and the watching thread: the owner clears the window under the
// lock, and the thread posts only under it, so a post can never follow the owner's end.
struct ProcessWatch::Target {
    std::mutex mutex;
    HWND window = nullptr;
    UINT message = 0;
};

ProcessWatch::ProcessWatch(pid_t child, HWND window, UINT message)
    : m_target(std::make_shared<Target>())
{
    m_target->window = window;
    m_target->message = message;
    std::thread([target = m_target, child] {
        int status = 0;
        int waitError = 0;
        while (::waitpid(child, &status, 0) < 0) {
            if (errno == EINTR)
                continue;
            waitError = errno;
            Log(LogLevel::Warning, "ui", "waiting for process %d failed: %s", static_cast<int>(child),
                std::strerror(waitError));
            break;
        }
        std::lock_guard lock(target->mutex);
        if (target->window)
            PostMessage(target->window, target->message, static_cast<WPARAM>(status), static_cast<LPARAM>(waitError));
    }).detach();
}

ProcessWatch::~ProcessWatch()
{
    std::lock_guard lock(m_target->mutex);
    m_target->window = nullptr;
}

} // namespace Platform::Ui

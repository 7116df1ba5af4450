#include "platform/ui/ProcessWatch.h"

#include "platform/core/Log.h"
#include "platform/ui/WindowSystem.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>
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

// Waits for the child and posts its end to the target's window, unless the owner has
// gone meanwhile.
void ProcessWatch::AwaitAndPost(const std::shared_ptr<Target>& target, pid_t child)
{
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
}

ProcessWatch::ProcessWatch(pid_t child, HWND window, UINT message)
    : m_target(std::make_shared<Target>())
{
    m_target->window = window;
    m_target->message = message;
    try {
        std::thread(AwaitAndPost, m_target, child).detach();
    } catch (const std::system_error& error) {
        // Without a thread to spare the answer is still owed: waited for here, as it
        // was before there was a watch.
        Log(LogLevel::Warning, "ui", "no thread to wait for process %d (%s); waiting on this one",
            static_cast<int>(child), error.what());
        AwaitAndPost(m_target, child);
    }
}

ProcessWatch::~ProcessWatch()
{
    std::lock_guard lock(m_target->mutex);
    m_target->window = nullptr;
}

} // namespace Platform::Ui

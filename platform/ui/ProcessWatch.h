#pragma once

#include "platform/core/Export.h"
#include "platform/ui/Types.h"

#include <memory>
#include <sys/types.h>

namespace Platform::Ui {

// Waits for a child process on a thread of its own and posts a message to a window
// when the child has ended: wParam carries the wait status, lParam the errno of a wait
// that failed (0 otherwise). The UI thread keeps painting and answering meanwhile, which
// matters for commands that wait on the user, such as pkexec while polkit asks.
class VANTOR_EXPORT ProcessWatch {
public:
    ProcessWatch(pid_t child, HWND window, UINT message);
    // No message is posted after this returns. A child still running is left to the
    // watching thread, which reaps it when it ends, so no zombie stays behind and the
    // owner never waits for the user's answer to go away.
    ~ProcessWatch();
    ProcessWatch(const ProcessWatch&) = delete;
    ProcessWatch& operator=(const ProcessWatch&) = delete;

private:
    struct Target;
    static void AwaitAndPost(const std::shared_ptr<Target>& target, pid_t child);

    std::shared_ptr<Target> m_target;
};

} // namespace Platform::Ui

#pragma once

#include "platform/core/WaitActivity.h"
#include "platform/core/Export.h"

namespace Platform::Ui {

// While alive on the UI thread, the thread's waits on the monotonic clock (the pacing
// of a long device operation, such as a whole profile sent to a keyboard) paint the
// windows that need it and answer the desktop (exposes, frames, the window manager's
// pings) instead of only sleeping, so the window does not freeze. Nothing else is
// dispatched meanwhile: a click waits in the queue and is handled, in order, once the
// operation is over, so no command of the user's comes between the operation's
// reports. Does nothing on any other thread or without a window system.
class VANTOR_EXPORT PaintingWhileWaiting final : public WaitActivity {
public:
    PaintingWhileWaiting();
    ~PaintingWhileWaiting() override;
    PaintingWhileWaiting(const PaintingWhileWaiting&) = delete;
    PaintingWhileWaiting& operator=(const PaintingWhileWaiting&) = delete;

    void WaitUntilUs(uint64_t deadlineUs) override;

private:
    bool m_active = false;
    WaitActivity* m_previous = nullptr;
};

} // namespace Platform::Ui

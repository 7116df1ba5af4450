#include "platform/ui/PaintingWhileWaiting.h"

#include "platform/ui/Desktop.h"

namespace Platform::Ui {

PaintingWhileWaiting::PaintingWhileWaiting()
{
    const Desktop* desktop = Desktop::Current();
    if (!desktop || !desktop->OnUiThread())
        return;
    m_active = true;
    m_previous = SetThreadWaitActivity(this);
}

PaintingWhileWaiting::~PaintingWhileWaiting()
{
    if (m_active)
        SetThreadWaitActivity(m_previous);
}

void PaintingWhileWaiting::WaitUntilUs(uint64_t deadlineUs)
{
    // The window system works in whole milliseconds; the clock sleeps the rest.
    if (Desktop* desktop = Desktop::Current())
        desktop->PaintUntil(deadlineUs / 1000);
}

} // namespace Platform::Ui

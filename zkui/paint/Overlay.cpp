/*
 * Runs the overlay's timing through the host's timers. The owner must pass timer ids to OnTimer.
 * SetMessage shows text at full alpha and starts a 3 s hold. The hold then starts the fade, which
 * lowers alpha by 10 every 50 ms until the overlay clears. SetProgress walks the shown percentage
 * toward its target by 2 every 10 ms, or jumps there when it is close. Reaching 100 starts the
 * fade.
 */
#include "zkui/paint/Overlay.h"

namespace ZKUI {
namespace {

constexpr UINT kHoldMs = 3000;
constexpr UINT kFadeStepMs = 50;
constexpr UINT kProgressStepMs = 10;
constexpr int kFadeStep = 10;
constexpr int kFadeFloor = 20;
constexpr int kProgressStep = 2;
// A progress target this close to the shown value is shown at once.
constexpr int kJumpBelow = 6;

} // namespace

void Overlay::StartFade() { m_host.startTimer(kFadeTimer, kFadeStepMs); }

void Overlay::SetMessage(const std::string& text, CRect rect, int level)
{
    // A new message restarts the hold and cancels a running fade. m_shown = 0 makes the painter
    // draw it as a plain message.
    m_host.stopTimer(kHoldTimer);
    m_host.stopTimer(kFadeTimer);
    m_alpha = 255;
    m_text = text;
    m_rect = rect;
    m_level = level;
    m_shown = 0;
    m_host.invalidate(m_rect);
    m_host.startTimer(kHoldTimer, kHoldMs);
}

void Overlay::SetProgress(int percent, const std::string& text, CRect rect)
{
    // A repeated percentage is ignored, even when its text or rect differ.
    if (percent == m_target)
        return;
    if (percent < 5)
        m_host.stopTimer(kFadeTimer);
    m_alpha = 255;
    m_text = text;
    m_target = percent;
    // Example: with a client bottom of 600, the default box is the strip from 540 to 598.
    if (rect.IsRectEmpty()) {
        const CRect client = m_host.clientRect();
        rect = CRect(client.left, client.bottom - 60, client.right, client.bottom - 2);
    }
    m_rect = rect;
    // Example: shown 40 and target 44 jump at once. Any target below the shown value also jumps.
    if (m_target - m_shown < kJumpBelow) {
        m_shown = m_target;
        m_host.invalidate(m_rect);
        if (m_shown > 99)
            StartFade();
        return;
    }
    m_host.startTimer(kProgressTimer, kProgressStepMs);
}

bool Overlay::OnTimer(UINT id)
{
    switch (id) {
    case kHoldTimer:
        m_host.stopTimer(kHoldTimer);
        StartFade();
        return true;
    case kFadeTimer:
        // From 255, the 24th step reaches 15, which is below 20, so the overlay clears after about
        // 1.2 s.
        m_alpha -= kFadeStep;
        if (m_alpha < kFadeFloor) {
            m_alpha = 0;
            m_shown = 0;
            m_host.stopTimer(kFadeTimer);
            m_host.invalidateAll();
        }
        m_host.invalidate(m_rect);
        return true;
    case kProgressTimer:
        // Steps of 2 can pass the target. Shown 0 with target 51 stops at 52.
        m_shown += kProgressStep;
        if (m_shown >= m_target)
            m_host.stopTimer(kProgressTimer);
        m_host.invalidate(m_rect);
        if (m_shown >= 100)
            StartFade();
        return true;
    default:
        return false;
    }
}

} // namespace ZKUI

/*
 * A push button with a ten-second countdown driven by a window control timer. SetRun records the
 * start time and arms the timer. Each tick either repaints the title with the seconds left and
 * re-arms, or stops and sends a click. The timer needs the paint manager, so without one the
 * button only logs a warning.
 */
#include "zkui/controls/button/CTimerButton.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "zkui/core/ControlNotify.h"
#include "zkui/core/PaintManager.h"

#include <algorithm>

namespace ZKUI {

namespace {
constexpr UINT kCountdownTimer = 1;

uint64_t NowMs() { return Platform::CurrentClock().NowMs(); }
} // namespace

CTimerButton::CTimerButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MButton(parent, id, rect, title, visible, enabled)
{
}

CTimerButton::~CTimerButton()
{
    // Kills every timer this control holds before it goes away.
    if (m_manager)
        m_manager->KillTimer(this);
}

void CTimerButton::SetRun(BOOL run)
{
    if (!run) {
        if (m_running)
            Stop();
        return;
    }
    if (!m_manager) {
        Platform::Log(Platform::LogLevel::Warning, "zkui", "timer button %u has no window to count down on", m_id);
        return;
    }
    m_running = true;
    // Starting while already running restarts the count from now.
    m_startMs = NowMs();
    ArmTimer();
    RepaintWithNewCache();
}

void CTimerButton::ArmTimer()
{
    const uint64_t elapsed = NowMs() - m_startMs;
    // The remaining time is floored at 0 so the subtraction cannot wrap once the deadline has
    // passed.
    const uint64_t left = elapsed < kCountdownMs ? kCountdownMs - elapsed : 0;
    // The old timer is killed first, so re-arming never leaves two running.
    m_manager->KillTimer(this, kCountdownTimer);
    // The delay is the time left, capped at kRepaintMs and at least 1 ms. For example, 9,700 ms
    // elapsed gives a 300 ms delay, and 0 ms elapsed gives 800.
    m_manager->SetTimer(this, kCountdownTimer, static_cast<UINT>(std::clamp<uint64_t>(left, 1, kRepaintMs)));
}

void CTimerButton::Stop()
{
    m_running = false;
    if (m_manager)
        m_manager->KillTimer(this, kCountdownTimer);
    RepaintWithNewCache();
}

int CTimerButton::OnControlTimer()
{
    if (!m_running)
        return 0;
    if (NowMs() - m_startMs >= kCountdownMs) {
        // Stopping before the click means the parent sees a stopped button with its plain title,
        // and can start it again.
        Stop();
        SendMessageW(MCTL_CLICKED, 0, 0);
        return 1;
    }
    ArmTimer();
    RepaintWithNewCache();
    return 1;
}

// Integer division counts whole seconds elapsed. For example, 3,500 ms gives 10 - 3 = 7, and 9,999
// ms gives 1.
int CTimerButton::SecondsLeft() const { return static_cast<int>(10 - (NowMs() - m_startMs) / 1000); }

std::string CTimerButton::DisplayedTitle() const
{
    return m_running ? m_title + "(" + std::to_string(SecondsLeft()) + "s)" : m_title;
}

} // namespace ZKUI

#pragma once

#include "zkui/controls/button/MButton.h"

#include <cstdint>

namespace ZKUI {

// A push button that can count down ten seconds: while running its title reads
// "title(Ns)" with the seconds left, and when the time is up it clicks itself.
//
// The countdown runs on a control timer of the window rather than on the animation
// tick: the tick runs on the timer service's own thread, and the click at the end must
// reach the parent's OnMessage on the window thread like every other click.
class ZKUI_API CTimerButton : public MButton {
public:
    static constexpr uint64_t kCountdownMs = 10'000;
    // The title is refreshed at most this often.
    static constexpr uint32_t kRepaintMs = 800;

    CTimerButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);
    ~CTimerButton() override;

    // Starts the countdown from ten seconds (again, when running) or stops it.
    void SetRun(BOOL run);
    int IsRun() const { return m_running; }
    int OnControlTimer() override;
    // The title, with the seconds left while running.
    std::string DisplayedTitle() const override;

private:
    void Stop();
    void ArmTimer();
    int SecondsLeft() const;

    bool m_running = false;
    uint64_t m_startMs = 0;
};

} // namespace ZKUI

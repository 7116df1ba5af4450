#pragma once

#include "zkui/core/ZKTypes.h"

#include <functional>
#include <string>

namespace ZKUI {

// The window-wide message and progress box over every control: shown at full
// strength, then faded out by window timers.
class Overlay {
public:
    static constexpr UINT kHoldTimer = 66;
    static constexpr UINT kFadeTimer = 88;
    static constexpr UINT kProgressTimer = 99;

    struct Host {
        std::function<void(UINT id, UINT ms)> startTimer;
        std::function<void(UINT id)> stopTimer;
        std::function<void(CRect rect)> invalidate;
        std::function<void()> invalidateAll;
        std::function<CRect()> clientRect;
    };
    explicit Overlay(Host host) : m_host(std::move(host)) {}

    void SetMessage(const std::string& text, CRect rect, int level);
    void SetProgress(int percent, const std::string& text, CRect rect);
    // True when id was one of the overlay's timers.
    bool OnTimer(UINT id);

    bool IsShown() const { return m_alpha > 10 && !m_text.empty(); }
    int Alpha() const { return m_alpha; }
    int ShownProgress() const { return m_shown; }
    int TargetProgress() const { return m_target; }
    const std::string& Text() const { return m_text; }
    CRect Rect() const { return m_rect; }
    int Level() const { return m_level; }

private:
    void StartFade();

    Host m_host;
    std::string m_text;
    CRect m_rect;
    int m_alpha = 0;
    int m_level = 0;
    int m_shown = 0;
    int m_target = 0;
};

} // namespace ZKUI

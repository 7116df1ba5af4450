/*
 * Checks what the X server actually shows before a test acts. Each check asks XDesktop over and
 * over, through Await, for the window at a point, the focused window or a rectangle's pixels. It
 * then tests the final answer again, and when that still disagrees it adds a gtest failure naming
 * the window found and the whole window stack. Settled alone never fails: it stops on two equal
 * frames or at its own three-second limit.
 */
#include "tests/app/window/OnScreen.h"

#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace {

// Time between looks at the screen in every wait; Await hands it to PollUntil.
constexpr auto kLook = std::chrono::milliseconds(50);
// Long enough for a repaint to reach the screen, short enough for a screenshot.
constexpr auto kFrameApart = std::chrono::milliseconds(100);
// Settled's own limit, far below kPatience, so a part that never stops moving costs the test about
// three seconds and no failure.
constexpr auto kSettlePatience = std::chrono::seconds(3);

// Formats a rectangle as (left, top)-(right, bottom), for example (10, 20)-(110, 60), or as "no
// window" when a look found none.
std::string Described(const std::optional<ScreenRect>& rect)
{
    if (!rect)
        return "no window";
    return "(" + std::to_string(rect->left) + ", " + std::to_string(rect->top) + ")-(" + std::to_string(rect->right) + ", "
        + std::to_string(rect->bottom) + ")";
}

// The windows on the screen, for a failure's message.
std::string Stack(XDesktop& desktop)
{
    std::string described = "the screen's windows, bottom to top:";
    for (const ScreenRect& window : desktop.WindowStack())
        described += " " + Described(window);
    return described;
}

// Callers test the returned answer again rather than trusting the wait, which tells a met
// condition from a timed-out one.
template <typename Answer>
Answer Await(const std::function<Answer()>& look, const std::function<bool(const Answer&)>& condition,
    std::chrono::milliseconds limit = OnScreen::kPatience)
{
    return TestSupport::PollUntil<Answer>(look, condition, limit, kLook);
}

} // namespace

bool OnScreen::MainWindowAt(const ScreenRect& mainWindow, int x, int y)
{
    const auto found = Await<std::optional<ScreenRect>>([&] { return m_desktop.WindowAt(x, y); },
        [&](const std::optional<ScreenRect>& at) { return at == mainWindow; });
    if (found == mainWindow)
        return true;
    ADD_FAILURE() << "(" << x << ", " << y << ") in the main window " << Described(mainWindow) << " shows the window "
                  << Described(found) << "; " << Stack(m_desktop);
    return false;
}

bool OnScreen::Over(const ScreenRect& below, const ScreenRect& area)
{
    // The probe point is where a click in the area would land: an area (100, 200)-(300, 240) is
    // probed at (200, 220).
    const int x = (area.left + area.right) / 2, y = (area.top + area.bottom) / 2;
    // The window found there must differ from `below` and hold the whole area, so the main window
    // itself, or a pop-up only partly shown, does not count.
    const auto holds = [&](const std::optional<ScreenRect>& at) { return at && *at != below && at->Contains(area); };
    const auto found = Await<std::optional<ScreenRect>>([&] { return m_desktop.WindowAt(x, y); }, holds);
    if (holds(found))
        return true;
    ADD_FAILURE() << "the area " << Described(area) << " is not on the screen over " << Described(below)
                  << "; its middle shows the window " << Described(found) << "; " << Stack(m_desktop);
    return false;
}

bool OnScreen::KeysGoTo(const ScreenRect& below, const ScreenRect& area)
{
    const auto holds = [&](const std::optional<ScreenRect>& focus) { return focus && *focus != below && focus->Contains(area); };
    const auto found = Await<std::optional<ScreenRect>>([&] { return m_desktop.FocusWindow(); }, holds);
    if (holds(found))
        return true;
    ADD_FAILURE() << "keys go to the window " << Described(found) << ", not to the one of " << Described(area);
    return false;
}

bool OnScreen::ChangedFrom(const ScreenRect& part, const std::vector<uint32_t>& before)
{
    const auto now = Await<std::vector<uint32_t>>([&] { return m_desktop.Pixels(part); },
        [&](const std::vector<uint32_t>& pixels) { return !pixels.empty() && pixels != before; });
    if (!now.empty() && now != before)
        return true;
    ADD_FAILURE() << "the screen at " << Described(part) << " did not change";
    return false;
}

void OnScreen::Settled(const ScreenRect& part)
{
    std::vector<uint32_t> last = m_desktop.Pixels(part);
    Await<std::vector<uint32_t>>(
        [&] {
            std::this_thread::sleep_for(kFrameApart);
            // std::exchange stores the new frame in `last` and returns the old one, so the
            // condition compares frames 100 ms apart, and two equal frames end the wait.
            return std::exchange(last, m_desktop.Pixels(part));
        },
        [&](const std::vector<uint32_t>& previous) { return previous == last; }, kSettlePatience);
}

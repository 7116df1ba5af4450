#pragma once

#include "zkui/core/MDialog.h"

#include <string>

namespace ZkuiTest {

// A dialog on the X server that a test walks through one step per tick of a 100 ms
// timer, as a person would: each step acts through the X server (pointer, keys) or
// looks at what the window shows. The steps decide when the dialog ends.
class SteppedDialog : public ZKUI::MDialog {
public:
    // Shows the dialog at rect (screen coordinates) and runs its steps; the modal result.
    int Run(const std::string& title, ZKUI::CRect rect);

protected:
    // Step n of the walk, counted from 1.
    virtual void OnStep(int step) = 0;
    // For a step that waits for what an earlier one caused, which a loaded machine may
    // deliver late: while ready is false the step comes again at the next tick, for five
    // seconds at most. True while the step should wait.
    bool Awaiting(bool ready);

    template <typename T> T* Find(ZKUI::UINT id) { return dynamic_cast<T*>(GetPaintManager().GetControl(id)); }
    // A point of the client area on the screen.
    ZKUI::CPoint OnScreen(ZKUI::CPoint client) const;
    // What the screen shows of part (client coordinates; it may reach beyond the window,
    // where a drop-down hangs), saved as the screenshot name; its path, empty when it
    // could not be saved.
    std::string Shoot(const std::string& name, ZKUI::CRect part) const;
    std::string Shoot(const std::string& name) const;

private:
    static constexpr ZKUI::UINT kStepTimer = 1;
    static constexpr ZKUI::UINT kStepMs = 100;
    static constexpr int kPatienceTicks = 50;

    void OnTimer(ZKUI::UINT id) final;

    ZKUI::CRect m_rect;
    int m_step = 0;
    bool m_repeat = false;
    int m_waitedTicks = 0;
};

} // namespace ZkuiTest

#pragma once

#include "platform/core/Export.h"
#include "platform/ui/WindowSystem.h"

#include <functional>

// Controls of the headless back end that a test uses besides simulated input.
namespace Platform::Ui {

class VANTOR_EXPORT HeadlessScreen {
public:
    virtual ~HeadlessScreen() = default;

    // Replaces the monitors (one 1920 x 1080 monitor with a 40-pixel panel at the
    // bottom until then).
    virtual void SetMonitors(std::vector<MonitorInfo> monitors) = 0;
    // Sets the scale every window reports through GetWindowScale (1 until then), as a
    // HiDPI monitor would; windows repaint at the new scale.
    virtual void SetWindowScale(int scale) = 0;
    // Whether a compositing manager runs (it does until a test says otherwise); without
    // one, layered windows show the opaque fallback.
    virtual void SetCompositing(bool composited) = 0;
    // With pacing on, a window that presented waits for CompleteFrame before its next
    // WM_PAINT, as on a screen with a frame clock; off (the default), windows paint
    // whenever the queue is idle.
    virtual void SetFramePacing(bool paced) = 0;
    // The screen has shown one frame of every window that presented.
    virtual void CompleteFrame() = 0;
    // The rectangles of the window its last presentation changed on the screen.
    virtual std::vector<RECT> LastPresentedParts(HWND hwnd) = 0;
    // Runs action on the UI thread the next time a message loop would wait for input,
    // one action per wait, in the order given. This is how a test acts inside a modal
    // loop.
    virtual void WhenIdle(std::function<void()> action) = 0;
    // The pixel of the window's presented image at a client point, as ARGB (not
    // premultiplied); 0 outside the image or for a window never painted.
    virtual uint32_t PresentedPixel(HWND hwnd, POINT clientPoint) = 0;
    // Text entered into the shown text entry as an input method commits it or a paste
    // inserts it; false when no entry is shown or it took nothing.
    virtual bool CommitText(const std::string& text) = 0;
    // The screen rectangle of the shown text entry; empty when none is shown.
    virtual RECT ShownTextEntryRect() = 0;
};

// The headless back end's controls; null when another back end is open.
VANTOR_EXPORT HeadlessScreen* Headless();

} // namespace Platform::Ui

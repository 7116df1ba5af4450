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
    // Runs action on the UI thread the next time a message loop would wait for input,
    // one action per wait, in the order given. This is how a test acts inside a modal
    // loop.
    virtual void WhenIdle(std::function<void()> action) = 0;
    // The pixel of the window's presented image at a client point, as ARGB (not
    // premultiplied); 0 outside the image or for a window never painted.
    virtual uint32_t PresentedPixel(HWND hwnd, POINT clientPoint) = 0;
};

// The headless back end's controls; null when another back end is open.
VANTOR_EXPORT HeadlessScreen* Headless();

} // namespace Platform::Ui

#pragma once

#include "platform/core/Export.h"
#include "platform/ui/Types.h"

// Input as a user gives it, for tests and demos. The headless back end feeds it straight
// into the window system; the GTK back end sends it through the X server, so that it
// takes the same path as real input.
namespace Platform::Ui {

enum class MouseButton { Left, Right, Middle };
enum class KeyDirection { Down, Up };

class VANTOR_EXPORT InputSimulator {
public:
    virtual ~InputSimulator() = default;

    virtual void MoveMouse(POINT screenPoint) = 0;
    virtual void Button(MouseButton button, KeyDirection direction) = 0;
    // delta in WHEEL_DELTA units (120 per notch, positive away from the user).
    virtual void Wheel(int delta) = 0;
    // An X keysym and hardware keycode (0: the key that usually produces the keysym).
    virtual void Key(uint32_t keysym, uint32_t keycode, KeyDirection direction) = 0;

    void Click(POINT screenPoint, MouseButton button = MouseButton::Left);
    void PressKey(uint32_t keysym, uint32_t keycode = 0);
};

// The simulator of the open back end.
VANTOR_EXPORT InputSimulator& Input();

} // namespace Platform::Ui

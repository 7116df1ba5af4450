#pragma once

#include <string>

// The virtual X server as a person uses it: clicks and keys through XTest, and
// screenshots of a part of the screen.
class XDesktop {
public:
    XDesktop();
    ~XDesktop();
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;

    bool IsOpen() const { return m_display != nullptr; }

    void Click(int x, int y);
    void RightClick(int x, int y);
    // Presses the left button at the first point, moves to the second and releases.
    void Drag(int fromX, int fromY, int toX, int toY);
    // Two clicks in quick succession.
    void DoubleClick(int x, int y);
    // Moves the pointer there without a click (hover).
    void MoveTo(int x, int y);
    // Letters, digits; capitals with Shift.
    void Type(const std::string& text);
    // A key by its X name ("Tab", "Return"), with Control when asked.
    void Press(const char* keyName, bool control = false);
    // A key by its X name held with Shift and Control: Shift, Control and the key go
    // down in that order and up the other way round.
    void PressWithShiftAndControl(const char* keyName);
    // Whether another client could take the keyboard now (it is let go at once): false
    // while a program holds a keyboard grab.
    bool KeyboardGrabbable();
    // The rectangle as a PNG file; false when it could not be written.
    bool Screenshot(int x, int y, int width, int height, const std::string& path);
    // What the screen shows at a point as 0x00RRGGBB; 0 when it cannot be read.
    uint32_t PixelAt(int x, int y);

private:
    void ClickButton(int x, int y, unsigned button, int count);
    void Key(unsigned long keysym, bool shift, bool control);

    struct _XDisplay* m_display = nullptr;
};

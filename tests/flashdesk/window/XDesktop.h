#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A rectangle of the screen, right and bottom outside it.
struct ScreenRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const ScreenRect&) const = default;
    bool Contains(const ScreenRect& inner) const
    {
        return inner.left >= left && inner.top >= top && inner.right <= right && inner.bottom <= bottom;
    }
};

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
    // The pixels of a part of the screen, row by row; empty when it cannot be read.
    std::vector<uint32_t> Pixels(const ScreenRect& part);
    // The top-level window that a click at the point reaches now (where the X server
    // has it, which may differ for a moment from what the program has asked for);
    // nothing over the bare screen.
    std::optional<ScreenRect> WindowAt(int x, int y);
    // The top-level windows on the screen, bottom to top.
    std::vector<ScreenRect> WindowStack();
    // The top-level window that keys go to now; nothing when no window has been given
    // the keyboard (keys then go to whatever lies under the pointer).
    std::optional<ScreenRect> FocusWindow();

private:
    void ClickButton(int x, int y, unsigned button, int count);
    void Key(unsigned long keysym, bool shift, bool control);
    std::optional<ScreenRect> PlaceOf(unsigned long window);

    struct _XDisplay* m_display = nullptr;
};

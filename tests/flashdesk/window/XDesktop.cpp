/*
 * Drives an X display the way a person would: the constructor connects to the default display,
 * input methods send pointer and key events through XTest, and the read methods return pixels and
 * top-level window rectangles. Each input method ends with XSync and then Pause, so the program
 * under test has taken one event before the next one arrives. Pixel reads copy the server's values
 * from XGetImage and keep only the low 24 bits. Window queries turn X windows into ScreenRect
 * through PlaceOf, which gives nothing for windows that are not viewable. Every method except
 * IsOpen and the destructor uses m_display without checking it, so IsOpen must be true before any
 * other call.
 */
#include "tests/flashdesk/window/XDesktop.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <cairo.h>

#include <cctype>
#include <chrono>
#include <thread>

namespace {

// Time for the program to take one event before the next, as a hand would give it.
void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(40)); }

} // namespace

// XOpenDisplay(nullptr) connects to the display named by the DISPLAY variable. When that fails,
// m_display is null and IsOpen reports false.
XDesktop::XDesktop()
    : m_display(XOpenDisplay(nullptr))
{
}

XDesktop::~XDesktop()
{
    // The check keeps a failed open from passing null to XCloseDisplay.
    if (m_display)
        XCloseDisplay(m_display);
}

void XDesktop::Click(int x, int y) { ClickButton(x, y, 1, 1); }

void XDesktop::RightClick(int x, int y) { ClickButton(x, y, 3, 1); }

// Button 1 is the left button and button 3 the right. A double click sends two press/release pairs
// with no pause between them, so both arrive within one double-click interval.
void XDesktop::DoubleClick(int x, int y) { ClickButton(x, y, 1, 2); }

void XDesktop::ClickButton(int x, int y, unsigned button, int count)
{
    // A screen of -1 means the current screen, and x and y are root coordinates. The sync and
    // pause before the press let the pointer arrive first, so the press goes to the window under
    // the new point.
    XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
    XSync(m_display, False);
    Pause();
    // With count 2 the server receives press, release, press, release.
    for (int click = 0; click < count; ++click) {
        XTestFakeButtonEvent(m_display, button, True, CurrentTime);
        XTestFakeButtonEvent(m_display, button, False, CurrentTime);
    }
    XSync(m_display, False);
    Pause();
}

void XDesktop::Drag(int fromX, int fromY, int toX, int toY)
{
    XTestFakeMotionEvent(m_display, -1, fromX, fromY, CurrentTime);
    XSync(m_display, False);
    Pause();
    // The press is synced and paused on its own, so the program sees the button go down at the
    // start point before any motion.
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XSync(m_display, False);
    Pause();
    // In steps, as a hand moves, so that the frame follows the pointer.
    constexpr int kSteps = 8;
    // Multiplying before dividing makes the last step land exactly on the target. From x 0 to 100,
    // step 1 gives 100*1/8 = 12 and step 8 gives 100.
    for (int step = 1; step <= kSteps; ++step) {
        XTestFakeMotionEvent(m_display, -1, fromX + (toX - fromX) * step / kSteps, fromY + (toY - fromY) * step / kSteps,
            CurrentTime);
        XSync(m_display, False);
        Pause();
    }
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XSync(m_display, False);
    Pause();
}

bool XDesktop::KeyboardGrabbable()
{
    XSync(m_display, False);
    // The preceding XSync makes the server handle earlier requests first, such as a key that
    // opened a grabbing menu. The grab is on the root window. Any status other than GrabSuccess,
    // including AlreadyGrabbed, counts as not grabbable.
    const int result = XGrabKeyboard(m_display, DefaultRootWindow(m_display), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    // A successful test grab is released at once, so this probe never keeps the keyboard from the
    // program.
    if (result == GrabSuccess)
        XUngrabKeyboard(m_display, CurrentTime);
    XSync(m_display, False);
    return result == GrabSuccess;
}

void XDesktop::MoveTo(int x, int y)
{
    XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
    XSync(m_display, False);
    Pause();
}

void XDesktop::Key(unsigned long keysym, bool shift, bool control)
{
    // Keycodes are looked up on each call from the display's current keymap. One XSync after all
    // the events sends the whole chord together.
    const KeyCode shiftKey = XKeysymToKeycode(m_display, XK_Shift_L);
    const KeyCode controlKey = XKeysymToKeycode(m_display, XK_Control_L);
    const KeyCode key = XKeysymToKeycode(m_display, keysym);
    if (shift)
        XTestFakeKeyEvent(m_display, shiftKey, True, CurrentTime);
    if (control)
        XTestFakeKeyEvent(m_display, controlKey, True, CurrentTime);
    XTestFakeKeyEvent(m_display, key, True, CurrentTime);
    XTestFakeKeyEvent(m_display, key, False, CurrentTime);
    if (control)
        XTestFakeKeyEvent(m_display, controlKey, False, CurrentTime);
    if (shift)
        XTestFakeKeyEvent(m_display, shiftKey, False, CurrentTime);
    XSync(m_display, False);
    Pause();
}

void XDesktop::PressWithShiftAndControl(const char* keyName) { Key(XStringToKeysym(keyName), true, true); }

void XDesktop::Type(const std::string& text)
{
    for (char c : text) {
        // Each character becomes a one-character keysym name in lower case, and an upper-case
        // character adds Shift. For example, "Ab1" sends a with Shift, then b, then 1.
        const char lower[2] = { static_cast<char>(std::tolower(static_cast<unsigned char>(c))), 0 };
        Key(XStringToKeysym(lower), std::isupper(static_cast<unsigned char>(c)) != 0, false);
    }
}

void XDesktop::Press(const char* keyName, bool control) { Key(XStringToKeysym(keyName), false, control); }

bool XDesktop::Screenshot(int x, int y, int width, int height, const std::string& path)
{
    // XGetImage reads the given rectangle of the root window. A null result, for example for a
    // rectangle that leaves the screen, returns false before any surface is made.
    XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), x, y, static_cast<unsigned>(width),
        static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Rows are addressed through the stride because cairo may pad each row. In RGB24 the top byte
    // of each 32-bit word is unused, which is why the masked server value is stored directly.
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            reinterpret_cast<uint32_t*>(data + row * stride)[column]
                = static_cast<uint32_t>(XGetPixel(image, column, row)) & 0xFFFFFF;
    // The surface is marked dirty because its data was written directly rather than through cairo
    // drawing.
    cairo_surface_mark_dirty(surface);
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    // The surface and the image are both freed whether or not the PNG was written.
    cairo_surface_destroy(surface);
    XDestroyImage(image);
    return written;
}

uint32_t XDesktop::PixelAt(int x, int y)
{
    // A 1x1 image at the point. The mask gives the same 24-bit form that Pixels and Screenshot
    // use.
    XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    const auto pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

std::vector<uint32_t> XDesktop::Pixels(const ScreenRect& part)
{
    // right and bottom lie outside the rectangle, so a rectangle with left 10 and right 13 is 3
    // columns wide. An empty or inverted rectangle returns empty without asking the server.
    const int width = part.right - part.left, height = part.bottom - part.top;
    if (width <= 0 || height <= 0)
        return {};
    XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), part.left, part.top, static_cast<unsigned>(width),
        static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    std::vector<uint32_t> pixels;
    // The pixel at (column, row) ends up at index row*width + column.
    pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            pixels.push_back(static_cast<uint32_t>(XGetPixel(image, column, row)) & 0xFFFFFF);
    XDestroyImage(image);
    return pixels;
}

std::optional<ScreenRect> XDesktop::WindowAt(int x, int y)
{
    // The server answers with the mapped child of the root under the point, passing
    // over windows whose input shape lets the pointer through (shadows, drag images),
    // as it does when it picks the window for a click.
    const Window root = DefaultRootWindow(m_display);
    int atX = 0, atY = 0;
    Window child = None;
    // A root-to-root translation leaves in child the child of the root at the point, or None over
    // the bare root. PlaceOf then drops that child too if it is not viewable.
    if (!XTranslateCoordinates(m_display, root, root, x, y, &atX, &atY, &child) || child == None)
        return std::nullopt;
    return PlaceOf(child);
}

std::vector<ScreenRect> XDesktop::WindowStack()
{
    Window rootOfTree = None, parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<ScreenRect> stack;
    // XQueryTree lists the root's children in stacking order, bottom first. Unviewable children
    // are skipped, so positions in the result do not match positions in the tree.
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &rootOfTree, &parent, &children, &count))
        return stack;
    for (unsigned i = 0; i < count; ++i)
        if (const std::optional<ScreenRect> place = PlaceOf(children[i]))
            stack.push_back(*place);
    if (children)
        XFree(children);
    return stack;
}

std::optional<ScreenRect> XDesktop::FocusWindow()
{
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(m_display, &focus, &revertTo);
    // None and PointerRoot both mean that no window holds the focus.
    if (focus == None || focus == PointerRoot)
        return std::nullopt;
    // The focus may rest on a window inside a top-level one.
    const Window root = DefaultRootWindow(m_display);
    // The loop climbs parents until a window's parent is the root, or None. From a focused child
    // of a frame it stops at the frame.
    for (;;) {
        Window rootOfTree = None, parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        // If the window has gone, for example because it was destroyed in the meantime, the query
        // fails and nothing is returned.
        if (!XQueryTree(m_display, focus, &rootOfTree, &parent, &children, &count))
            return std::nullopt;
        // Only the parent is needed, so the child list is freed on every pass.
        if (children)
            XFree(children);
        if (parent == root || parent == None)
            break;
        focus = parent;
    }
    return PlaceOf(focus);
}

std::optional<ScreenRect> XDesktop::PlaceOf(unsigned long window)
{
    XWindowAttributes attributes {};
    // IsViewable requires the window and all of its ancestors to be mapped. A mapped window under
    // an unmapped parent gives nothing.
    if (!XGetWindowAttributes(m_display, window, &attributes) || attributes.map_state != IsViewable)
        return std::nullopt;
    int left = 0, top = 0;
    Window child = None;
    // Translating the window's origin gives its place in root coordinates. For a 300x200 window at
    // (100,50) the result is {100,50,400,250}, with the size taken inside the border.
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &left, &top, &child);
    return ScreenRect { left, top, left + attributes.width, top + attributes.height };
}

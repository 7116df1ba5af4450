#pragma once

#include "zkui/core/ZKTypes.h"
#include "zkui/render/RenderTypes.h"

#include <string>

namespace ZKUI {

// A pop-up window that the framework draws itself (tooltip, balloon tip), owned by one
// object: its class is registered on first use, it is destroyed with its owner object,
// and messages find the object again through a window property.
class DrawnPopup {
public:
    DrawnPopup(const char* className, const char* selfProperty, WNDPROC proc)
        : m_className(className), m_selfProperty(selfProperty), m_proc(proc)
    {
    }
    ~DrawnPopup();
    DrawnPopup(const DrawnPopup&) = delete;
    DrawnPopup& operator=(const DrawnPopup&) = delete;

    // Makes the window unless it is live; false when it cannot be made.
    bool Ensure(void* self, DWORD exStyle, const char* title, HWND owner);
    HWND Handle() const { return m_hwnd; }
    bool IsLive() const;
    // The object bound to the window, for the window procedure.
    static void* Self(HWND hwnd, const char* selfProperty);
    // The window procedure calls this for WM_NCDESTROY.
    void Forget() { m_hwnd = nullptr; }

private:
    const char* m_className;
    const char* m_selfProperty;
    WNDPROC m_proc;
    HWND m_hwnd = nullptr;
};

// The font such pop-ups write in: the library's font, else the desktop's sans.
TextFont DrawnPopupFont(int size);

// One WM_PAINT of such a pop-up: a drawing context over the whole client while it
// lives.
class DrawnPopupPaint {
public:
    explicit DrawnPopupPaint(HWND hwnd);
    ~DrawnPopupPaint();
    DrawnPopupPaint(const DrawnPopupPaint&) = delete;
    DrawnPopupPaint& operator=(const DrawnPopupPaint&) = delete;

    explicit operator bool() const { return m_dc != nullptr; }
    HDC Dc() const { return m_dc; }
    CRect Client() const { return m_client; }

private:
    HWND m_hwnd;
    Platform::Ui::PAINTSTRUCT m_paint {};
    Image m_surface;
    HDC m_dc = nullptr;
    CRect m_client;
};

} // namespace ZKUI

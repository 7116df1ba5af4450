#pragma once

#include "zkui/core/ZKTypes.h"
#include "zkui/core/ZKUIExport.h"

#include "platform/ui/WindowSystem.h"

#include <string>

namespace ZKUI {

// One window of the window system, bound to this object: messages arrive at
// OnWindowMessage. The wrappers do nothing (and return 0 or null) without a live window.
class ZKUI_API MWindow {
public:
    MWindow();
    // Destroys a window that is still live, without calling back into the object.
    virtual ~MWindow();

    virtual const char* GetWindowClassName() const;
    // A window class whose procedure unhandled messages go to; null for an own class.
    virtual const char* GetSuperClassName() const;
    virtual BOOL ShowWindow(int showCommand);
    virtual LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual int PreTranslateMessage(MSG* msg);
    virtual int OnInitDialog();
    virtual void OnDestroyMessage(HWND hwnd);

    // Creates the window unless one is live (then returns it), then calls OnInitDialog.
    HWND Create(HWND parent, const char* title, DWORD style, DWORD exStyle, CRect rect, intptr_t menu = 0);
    HWND Create(HWND parent);
    HWND Create(HWND parent, CRect rect);
    int RegisterWindowClass();
    int RegisterSuperClass();
    static LRESULT WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT ControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    // Shows the window and runs a message loop until it is destroyed, with its owner
    // disabled meanwhile. Returns the wParam of the WM_CLOSE that ended it (0 without
    // one), 0xFFFFFFFF without a window. A WM_QUIT ends the loop and is posted again.
    UINT ShowModal(int showCommand);
    // Slides the window in downwards; no message loop. 0, or -1 without a window.
    int AnimateShowModal(DWORD, DWORD);
    // Centres over over, the parent (child windows) or the owner, kept inside the
    // parent's client area or the work area.
    void CenterWindow(MWindow* over = nullptr);
    void BringToTop();
    BOOL SetIcon(cairo_surface_t* image);

    HWND GetSafeHwnd() const;
    HWND GetParentHwnd() const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyExStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL GetClientRect(RECT* rect) const;
    BOOL GetWindowRect(RECT* rect) const;
    BOOL SetWindowTextW(const char* text);
    std::string GetWindowTextW() const;
    int GetWindowTextLengthW() const;
    BOOL EnableWindow(BOOL enable);
    BOOL IsWindowEnabled() const;
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    BOOL InvalidateRect(CRect rect, BOOL erase);
    HWND SetCapture();
    BOOL ReleaseCapture();
    HWND SetFocus();
    UINT_PTR SetTimer(UINT id, UINT ms, TIMERPROC proc = nullptr);
    BOOL KillTimer(UINT id);
    BOOL ClientToScreen(POINT* point) const;
    BOOL ClientToScreen(RECT* rect) const;
    BOOL ScreenToClient(POINT* point) const;
    BOOL ScreenToClient(RECT* rect) const;
    BOOL SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags);
    BOOL MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    BOOL MoveWindow(const RECT& rect, BOOL repaint = TRUE);
    BOOL DestroyWindow();
    LRESULT SendMessageW(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessageW(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

protected:
    bool IsLive() const;

    HWND m_hParent = nullptr;
    HWND m_hWnd = nullptr;
    WNDPROC m_previousProc = Platform::Ui::DefWindowProc;
    int m_reserved = 0;
};

} // namespace ZKUI

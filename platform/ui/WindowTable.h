#pragma once

#include "platform/ui/WindowSystem.h"

#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace Platform::Ui {

struct WindowRecord {
    HWND handle = nullptr;
    WindowClass windowClass;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr; // WS_CHILD windows only
    HWND owner = nullptr;
    // Parent-client coordinates for child windows, screen coordinates for the others.
    RECT rect;
    RECT restoreRect;
    std::string text;
    intptr_t userData = 0;
    intptr_t id = 0;
    std::map<std::string, intptr_t> properties;
    bool destroying = false;
    bool native = false;
    CursorShape cursor = CursorShape::Arrow;
};

// The windows, their classes, creation order and the stacking of top-level windows.
// Records are read and written on the UI thread only; m_mutex guards the table's shape
// (which handles exist, the order lists), because IsWindow, PostMessage and SendMessage
// look handles up from any thread.
class WindowTable {
public:
    // UI thread.
    WindowRecord* Find(HWND hwnd);
    // Any thread.
    bool Contains(HWND hwnd) const;

    HWND NewHandle();
    void Insert(std::unique_ptr<WindowRecord> record);
    // Takes the window out of the table; null when it was not there.
    std::unique_ptr<WindowRecord> Erase(HWND hwnd);

    const std::vector<HWND>& CreationOrder() const { return m_creationOrder; }
    std::vector<HWND> ChildrenOf(HWND hwnd) const;
    std::vector<HWND> OwnedBy(HWND hwnd) const;

    bool RegisterClass(const WindowClass& windowClass);
    const WindowClass* FindClass(const std::string& name) const;

    RECT ScreenRect(const WindowRecord& record);
    HWND TopLevelOf(HWND hwnd);
    // Shown and not minimised, up to its top-level window.
    bool IsVisibleTree(HWND hwnd);
    bool IsEnabledTree(HWND hwnd);
    // The deepest visible window at a screen point, searched from the top of the
    // z-order or within one window. Windows with WS_EX_TRANSPARENT are never hit, so
    // a drag image following the pointer does not hide what lies under it.
    HWND WindowAt(POINT screen, HWND within);

    // Top-level windows, the top first. Topmost windows stay above the others.
    const std::vector<HWND>& ZOrder() const { return m_zOrder; }
    void Raise(HWND hwnd);
    void Lower(HWND hwnd);

private:
    std::unordered_map<HWND, std::unique_ptr<WindowRecord>> m_windows;
    std::vector<HWND> m_creationOrder;
    std::vector<HWND> m_zOrder;
    std::map<std::string, WindowClass> m_classes;
    uintptr_t m_nextHandle = 0x10000;
    mutable std::mutex m_mutex;
};

} // namespace Platform::Ui

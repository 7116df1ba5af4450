#pragma once

#include "zkui/core/ZKTypes.h"
#include "zkui/core/ZKUIExport.h"
#include "zkui/render/RenderTypes.h"

#include <string>

namespace ZKUI {

// A drop shadow behind a window: a layered, click-through pop-up that moves, sizes,
// shows and hides with it. Its picture is computed from size, sharpness, darkness,
// offset and colour, or stretched from an image with corner widths.
class ZKUI_API MShadow {
public:
    MShadow() = default;
    ~MShadow();
    MShadow(const MShadow&) = delete;
    MShadow& operator=(const MShadow&) = delete;

    // Creates the shadow of parent (once); false when the window cannot be made.
    bool Create(HWND parent);
    void Show(bool show);
    // Setters return 0 and keep the old value when out of range.
    int SetSize(int size);
    int SetSharpness(UINT sharpness);
    int SetDarkness(UINT darkness);
    int SetPosition(int dx, int dy);
    int SetColor(COLORREF colour);
    // A skin file nine-grid with the corner widths of corners (left, top, right, bottom);
    // negative widths set only the image.
    int SetImage(const std::string& file, CRect corners);

    // The parent's window messages that move, size, show or hide it.
    void OnParentMessage(UINT msg, WPARAM wParam);
    HWND Handle() const { return m_hwnd; }
    bool IsShown() const { return m_shown; }
    // The shadow's screen rectangle for the parent's current one.
    CRect ShadowRect() const;
    // The picture for a shadow window of the given size.
    Image Render(CSize size) const;

private:
    static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void Update();
    void Paint();

    HWND m_parent = nullptr;
    HWND m_hwnd = nullptr;
    bool m_shown = false;
    int m_size = 6;
    int m_sharpness = 8;
    int m_darkness = 96;
    CPoint m_offset { 0, 2 };
    COLORREF m_colour = 0x000000;
    Image m_image;
    CRect m_corners;
};

} // namespace ZKUI

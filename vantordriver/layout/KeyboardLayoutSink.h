#pragma once

#include "vantordriver/layout/LayoutRect.h"

#include <cstdint>
#include <string>

// What the layout loader hands to the on-screen keyboard, in the order it calls:
// ClearItem, SetRect, SetKBBackColor, SetKeyboardImage, SetKeyPosition, then AddKeyItem
// once per key. The keyboard control implements it; the loader never sees the UI.
class KeyboardLayoutSink {
public:
    virtual ~KeyboardLayoutSink() = default;

    virtual void ClearItem() = 0;
    // The control's rectangle in the main window's client coordinates.
    virtual void SetRect(const LayoutRect& rect) = 0;
    // Colour 0x00BBGGRR over a rectangle in the control's coordinates.
    virtual void SetKBBackColor(uint32_t colour, const LayoutRect& rect) = 0;
    // The picture, relative to the skin folder.
    virtual void SetKeyboardImage(const std::string& path) = 0;
    // Offset added to every key rectangle.
    virtual void SetKeyPosition(int x, int y) = 0;
    virtual void AddKeyItem(const std::string& name, const std::string& description, uint32_t keyValue,
                            const LayoutRect& rect) = 0;
};

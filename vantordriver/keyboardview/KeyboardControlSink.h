#pragma once

#include "vantordriver/layout/KeyboardLayoutSink.h"

namespace ZKUI {
class VantorKeyboardCtrl;
}

// Hands what the layout loader reads to the on-screen keyboard of the window. The
// loader stays free of the UI library and the control of the program's layout types.
class KeyboardControlSink : public KeyboardLayoutSink {
public:
    explicit KeyboardControlSink(ZKUI::VantorKeyboardCtrl& control)
        : m_control(control)
    {
    }

    void ClearItem() override;
    void SetRect(const LayoutRect& rect) override;
    void SetKBBackColor(uint32_t colour, const LayoutRect& rect) override;
    void SetKeyboardImage(const std::string& path) override;
    void SetKeyPosition(int x, int y) override;
    void AddKeyItem(const std::string& name, const std::string& description, uint32_t keyValue,
                    const LayoutRect& rect) override;

private:
    ZKUI::VantorKeyboardCtrl& m_control;
};

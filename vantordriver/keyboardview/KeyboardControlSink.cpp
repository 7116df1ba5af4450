/*
 * Forwards each layout call unchanged to the window's keyboard control, converting the loader's
 * LayoutRect into the UI library's rectangle on the way. It holds no state beyond the control
 * reference, so the control must outlive the sink.
 */
#include "vantordriver/keyboardview/KeyboardControlSink.h"

#include "zkui/controls/keyboard/VantorKeyboardCtrl.h"

namespace {

ZKUI::CRect ToCRect(const LayoutRect& rect)
{
    // Edges pass through in left, top, right, bottom order, with no size conversion.
    return ZKUI::CRect(rect.left, rect.top, rect.right, rect.bottom);
}

} // namespace

void KeyboardControlSink::ClearItem() { m_control.ClearItem(); }

void KeyboardControlSink::SetRect(const LayoutRect& rect) { m_control.SetRect(ToCRect(rect)); }

void KeyboardControlSink::SetKBBackColor(uint32_t colour, const LayoutRect& rect)
{
    m_control.SetKBBackColor(colour, ToCRect(rect));
}

void KeyboardControlSink::SetKeyboardImage(const std::string& path) { m_control.SetKeyboardImage(path); }

void KeyboardControlSink::SetKeyPosition(int x, int y) { m_control.SetKeyPosition(x, y); }

void KeyboardControlSink::AddKeyItem(const std::string& name, const std::string& description, uint32_t keyValue,
                                     const LayoutRect& rect)
{
    m_control.AddKeyItem(name, description, keyValue, ToCRect(rect));
}

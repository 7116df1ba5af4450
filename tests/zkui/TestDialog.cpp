/*
 * Implements the recording dialog: each overridden virtual appends what it receives to a public
 * list, painting fills the whole window with the colour member, and a timer tick is recorded
 * before the optional onTimer hook runs.
 */
#include "tests/zkui/TestDialog.h"

namespace ZkuiTest {

HWND TestDialog::CreateAt(CRect rect, HWND parent, DWORD style, DWORD exStyle)
{
    return Create(parent, "TestDialog", style, exStyle, rect);
}

void TestDialog::InitUI(CRect client)
{
    calls.push_back("InitUI");
    initClient = client;
}

void TestDialog::UISize(CRect) { calls.push_back("UISize"); }

LRESULT TestDialog::OnMessage(UINT id, UINT code, WPARAM, LPARAM)
{
    notifications.push_back({ id, code });
    return 0;
}

LRESULT TestDialog::OnLButtonDown(UINT, CPoint point)
{
    presses.push_back(point);
    return 0;
}

LRESULT TestDialog::OnKeyDown(UINT vk, UINT, UINT)
{
    keys.push_back(vk);
    return 0;
}

LRESULT TestDialog::OnPaint()
{
    Platform::Ui::PAINTSTRUCT paint;
    cairo_t* cr = Platform::Ui::BeginPaint(GetSafeHwnd(), &paint);
    if (!cr)
        return 0;
    // The SOURCE operator replaces pixels, alpha included, instead of blending over what was
    // there.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // Splits the straight ARGB into channels scaled to 0..1; for example 0x80FF0000 gives red 1,
    // green 0, blue 0 and alpha 128/255.
    cairo_set_source_rgba(cr, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, (colour & 0xFF) / 255.0,
        (colour >> 24) / 255.0);
    cairo_paint(cr);
    Platform::Ui::EndPaint(GetSafeHwnd(), &paint);
    return 0;
}

void TestDialog::OnTimer(UINT id)
{
    timers.push_back(id);
    // The hook runs after the id is recorded, so it already sees the tick in timers.
    if (onTimer)
        onTimer(*this);
}

} // namespace ZkuiTest

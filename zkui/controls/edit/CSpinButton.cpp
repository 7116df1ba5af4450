/*
 * Implements a numeric spin edit on top of MRichEdit. The number lives in a SpinValue, and
 * ShowValue rewrites the edit's title from it. Two buttons split a strip kButtonWidth wide at the
 * right into halves. Presses, the wheel and the Up/Down keys all go through StepBy, which repaints
 * and notifies only when the step changes the value. Typed text is adopted while editing only once
 * it parses and lies inside the range. When editing ends, the typed number is set, kept in range,
 * and the text rewritten.
 */
#include "zkui/controls/edit/CSpinButton.h"

#include "platform/ui/VirtualKeys.h"
#include "zkui/core/ControlNotify.h"
#include "zkui/core/PaintManager.h"
#include "zkui/render/MRender.h"

#include <algorithm>
#include <utility>

namespace Ui = Platform::Ui;

namespace ZKUI {
namespace {

// The four states index the frames of the four-frame button strips loaded in InitControl.
constexpr int kStateNormal = 0;
constexpr int kStateHot = 1;
constexpr int kStatePressed = 2;
constexpr int kStateDisabled = 3;
constexpr ARGB kArrow = 0xFFA0A0A0;

} // namespace

CSpinButton::CSpinButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MRichEdit(parent, id, rect, title, visible, enabled)
{
    m_singleLine = true;
    m_numberOnly = true;
    // The title passed in is replaced by the value's text.
    m_title = m_value.Text();
}

const char* CSpinButton::GetClassNameW() const { return "CSpinButton"; }

void CSpinButton::InitControl(PaintManager* manager)
{
    MRichEdit::InitControl(manager);
    m_upImage = manager->AddImgResInfo("img_spin_up.png", 4);
    m_downImage = manager->AddImgResInfo("img_spin_down.png", 4);
}

CRect CSpinButton::UpRect() const
{
    // The buttons split the height: for a rect spanning x 0..100 and y 10..30, up is 82..98 by
    // 12..20 and down is 82..98 by 20..28.
    return { m_rect.right - kButtonWidth - 2, m_rect.top + 2, m_rect.right - 2, m_rect.top + m_rect.Height() / 2 };
}

CRect CSpinButton::DownRect() const
{
    return { m_rect.right - kButtonWidth - 2, m_rect.top + m_rect.Height() / 2, m_rect.right - 2, m_rect.bottom - 2 };
}

CRect CSpinButton::TextRect() const
{
    CRect rect = MRichEdit::TextRect();
    // Text stops 2 pixels before the buttons; max keeps its width from going negative.
    rect.right = std::max(rect.left, UpRect().left - 2);
    return rect;
}

CSpinButton::Button CSpinButton::ButtonAt(CPoint point) const
{
    return UpRect().PtInRect(point) ? Up : DownRect().PtInRect(point) ? Down : None;
}

void CSpinButton::DrawButton(HDC dc, const ImgResInfo* strip, CRect rect, Button button) const
{
    // Disabled wins over pressed, and pressed over hot.
    const int state = !m_enabled ? kStateDisabled
        : m_pressed == button    ? kStatePressed
        : m_hot == button        ? kStateHot
                                 : kStateNormal;
    if (strip && strip->image && strip->frameWidth > 0) {
        // A strip with fewer frames reuses its last frame, as in the combo box.
        const int frame = std::min(state, std::max(1, strip->frames) - 1);
        const CPoint at = MRender::GetOriginPoint(rect, strip->frameWidth, strip->frameHeight, AlignCenter, VAlignCenter);
        MRender::DrawImage(dc, strip->image, { at.x, at.y, at.x + strip->frameWidth, at.y + strip->frameHeight },
            frame * strip->frameWidth, 0, strip->frameWidth, strip->frameHeight);
        return;
    }
    // Without the skin, a plain chevron.
    const int cx = rect.left + rect.Width() / 2;
    const int cy = rect.top + rect.Height() / 2;
    // For Up the strokes rise from cy+2 to cy-2, so the chevron points up; Down flips the sign.
    const int tip = button == Up ? -2 : 2;
    MRender::DrawLine(dc, { cx - 4, cy - tip }, { cx, cy + tip }, kArrow, 1);
    MRender::DrawLine(dc, { cx, cy + tip }, { cx + 4, cy - tip }, kArrow, 1);
}

void CSpinButton::DrawControl(HDC& dc, CRect clip)
{
    MRichEdit::DrawControl(dc, clip);
    DrawButton(dc, m_upImage, UpRect(), Up);
    DrawButton(dc, m_downImage, DownRect(), Down);
}

void CSpinButton::ShowValue()
{
    SetControlTitle(m_value.Text());
}

void CSpinButton::StepBy(int delta)
{
    // When Step reports no change, for example at the end of the range, there is no text rewrite
    // and no message.
    if (!m_value.Step(delta))
        return;
    ShowValue();
    SendMessageW(MCTL_VALUECHANGED, static_cast<WPARAM>(m_value.Value()));
}

int CSpinButton::OnControlMouseMove(UINT, CPoint point)
{
    // A disabled control has no hot button; a repaint happens only when the hot button changes.
    const Button hot = m_enabled ? ButtonAt(point) : None;
    if (hot != m_hot) {
        m_hot = hot;
        UpdateControl();
    }
    return m_rect.PtInRect(point);
}

int CSpinButton::OnControlLButtonDown(UINT flags, CPoint point)
{
    const Button button = m_enabled ? ButtonAt(point) : None;
    // Presses off the buttons go to the edit itself.
    if (button == None)
        return MRichEdit::OnControlLButtonDown(flags, point);
    // The pressed button is kept until release for its frame; each press steps once, with no
    // repeat.
    m_pressed = button;
    StepBy(button == Up ? 1 : -1);
    UpdateControl();
    return 1;
}

int CSpinButton::OnControlLButtonDblClk(UINT flags, CPoint point)
{
    return ButtonAt(point) == None ? MRichEdit::OnControlLButtonDblClk(flags, point) : OnControlLButtonDown(flags, point);
}

int CSpinButton::OnControlLButtonUp(UINT flags, CPoint point)
{
    // A release with no button press passes to the edit.
    if (std::exchange(m_pressed, None) == None)
        return MRichEdit::OnControlLButtonUp(flags, point);
    UpdateControl();
    return 1;
}

int CSpinButton::OnControlScroll(int, UINT towardsUser, CPoint point)
{
    if (!m_enabled || !m_rect.PtInRect(point))
        return 0;
    // Scrolling toward the user steps down.
    StepBy(towardsUser ? -1 : 1);
    return 1;
}

int CSpinButton::OnControlKeyDown(UINT vk, UINT repeat, UINT modifier)
{
    // Only Up and Down while focused and enabled step; all other keys go to the edit.
    if (!m_focused || !m_enabled || (vk != Ui::VK_UP && vk != Ui::VK_DOWN))
        return MRichEdit::OnControlKeyDown(vk, repeat, modifier);
    StepBy(vk == Ui::VK_UP ? 1 : -1);
    return 1;
}

void CSpinButton::SetRange(int min, int max)
{
    m_value.SetRange(min, max);
    ShowValue();
}

void CSpinButton::SetValue(int value)
{
    m_value.Set(value);
    ShowValue();
}

void CSpinButton::OnTextEdited()
{
    // Text that does not parse leaves the value alone while typing.
    const std::optional<int> typed = SpinValue::Parse(m_title);
    // A number on its way into the range (1 of 15 when the range starts at 10) waits.
    if (!typed || !m_value.InRange(*typed) || !m_value.Set(*typed))
        return;
    SendMessageW(MCTL_VALUECHANGED, static_cast<WPARAM>(m_value.Value()));
}

void CSpinButton::OnEditEnded()
{
    const std::optional<int> typed = SpinValue::Parse(m_title);
    // On end, a parsed number is set even out of range, SpinValue keeping it in range. ShowValue
    // then rewrites the text, so text that does not parse reverts to the current number.
    if (typed && m_value.Set(*typed))
        SendMessageW(MCTL_VALUECHANGED, static_cast<WPARAM>(m_value.Value()));
    ShowValue();
}

} // namespace ZKUI

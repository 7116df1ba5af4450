/*
 * A tile for one DPI level, built as a panel with a check box child and a colour swatch child in
 * its top corners. A press inside the press rect selects the tile and deselects its group, and a
 * release there sends a click. Both carry lParam kTileEvent. Child messages are re-sent with the
 * child's event value and then passed to MPanel. The tile is drawn from two cached images,
 * selected and not selected, chosen by m_check.
 */
#include "zkui/controls/button/DPIControl.h"

#include "zkui/controls/button/CCheckButton.h"
#include "zkui/controls/button/CColorButton.h"
#include "zkui/core/ControlNotify.h"
#include "zkui/render/MRender.h"

namespace ZKUI {

namespace {
constexpr int kSideMargin = 22;
constexpr int kTopMargin = 35;
constexpr int kBottomMargin = 5;
constexpr int kChildInset = 6;
constexpr int kChildSize = 16;
constexpr int kRadius = 4;
constexpr ARGB kTile = 0xFF2A2D37;
constexpr ARGB kFrame = 0xFF3A3D4A;
constexpr ARGB kSelected = 0xFF39A5FF;
constexpr ARGB kValueIdle = 0xFFA0A0A0;
constexpr ARGB kValueSelected = 0xFFFFFFFF;
constexpr int kValueSize = 20;
} // namespace

DPIControl::DPIControl(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL)
    : MPanel(parent, id, rect, title, visible, TRUE)
{
}

const char* DPIControl::GetClassNameW() const { return "DPIControl"; }

void DPIControl::InitControl(PaintManager* manager)
{
    MPanel::InitControl(manager);
    // Either pointer stays null if creation fails or gives another type. Every later use checks
    // for that.
    m_checkBox = dynamic_cast<CCheckButton*>(CreateControl("CCheckButton", kCheckBoxId, {}, "", TRUE, TRUE));
    if (m_checkBox)
        m_checkBox->SetImage("btn_checkbox.png", 8);
    m_swatch = dynamic_cast<CColorButton*>(CreateControl("CColorButton", kSwatchId, {}, "", TRUE, TRUE));
    if (m_swatch)
        m_swatch->SetColor(m_colour);
    PlaceChildren();
}

void DPIControl::PlaceChildren()
{
    const int top = m_rect.top + kChildInset;
    if (m_checkBox)
        m_checkBox->SetControlRect({ m_rect.left + kChildInset, top, m_rect.left + kChildInset + kChildSize, top + kChildSize });
    if (m_swatch)
        m_swatch->SetControlRect({ m_rect.right - kChildInset - kChildSize, top, m_rect.right - kChildInset, top + kChildSize });
}

void DPIControl::SetControlRect(CRect rect)
{
    MPanel::SetControlRect(rect);
    // The children are placed by absolute coordinates, so they must follow every move.
    PlaceChildren();
}

CRect DPIControl::GetPressRect() const
{
    // With the rect (100,50,260,150) this gives (122,85,238,145), a zone that excludes both
    // children.
    return { m_rect.left + kSideMargin, m_rect.top + kTopMargin, m_rect.right - kSideMargin, m_rect.bottom - kBottomMargin };
}

LRESULT DPIControl::OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam)
{
    if (id == kCheckBoxId || id == kSwatchId) {
        // Any message from the check box also selects the tile.
        if (id == kCheckBoxId)
            SetCheck(1);
        // The child's notification code is kept. lParam tells the parent which child it came from.
        SendMessageW(code, 0, id == kCheckBoxId ? kCheckBoxEvent : kSwatchEvent);
    }
    return MPanel::OnMessage(id, code, wParam, lParam);
}

int DPIControl::OnControlLButtonDown(UINT, CPoint point)
{
    // Presses on the margins, where the children sit, are left for the children.
    if (!m_enabled || !GetPressRect().PtInRect(point))
        return 0;
    m_down = true;
    SetCheck(1);
    SendMessageW(MCTL_PRESSED, 0, kTileEvent);
    return 1;
}

int DPIControl::OnControlLButtonUp(UINT, CPoint point)
{
    const bool pressedHere = m_down;
    m_down = false;
    // A click needs both the press and the release to land in the press rect.
    if (!m_enabled || !pressedHere || !GetPressRect().PtInRect(point))
        return 0;
    SendMessageW(MCTL_CLICKED, 0, kTileEvent);
    return 1;
}

void DPIControl::UncheckForGroup()
{
    // Only the selection changes; the children and the value are untouched.
    m_check = 0;
    RepaintWithNewCache();
}

void DPIControl::SetCheck(int check)
{
    const int old = m_check;
    m_check = check ? 1 : 0;
    // Selecting runs the group reset even when already selected. Only a change repaints.
    if (m_check)
        ResetGroupCheck();
    if (m_check != old)
        RepaintWithNewCache();
}

// false also deselects hidden and disabled tiles.
void DPIControl::ResetGroupCheck() { GroupMember::ResetGroupCheck(*this, false); }

void DPIControl::SetCheckState(int state)
{
    if (m_checkBox)
        m_checkBox->SetControlCheck(state);
}

int DPIControl::GetCheckState() const { return m_checkBox ? m_checkBox->GetCheck() : 0; }

void DPIControl::SetDPIValue(int value)
{
    m_value = value;
    RepaintWithNewCache();
}

void DPIControl::SetColor(COLORREF colour)
{
    m_colour = colour;
    if (m_swatch)
        m_swatch->SetColor(colour);
}

void DPIControl::DrawControl(HDC& dc, CRect)
{
    // Two states are cached, and m_check picks which one is shown.
    DrawCachedStates(dc, 2, m_check, [this](HDC cache, int selected, CRect slot) {
        MRender::DrawRoundRectange(cache, slot.left + 1, slot.top + 1, slot.Width() - 2, slot.Height() - 2, kRadius,
            selected ? kSelected : kFrame, selected ? 2 : 1, true, kTile);
        CRect value = GetPressRect();
        // The press rect is in control coordinates, so it is shifted onto the slot inside the
        // cache image.
        value.OffsetRect(slot.left - m_rect.left, slot.top - m_rect.top);
        TextFont font = GetDrawFont();
        font.size = kValueSize;
        MRender::DrawTextW(cache, value, std::to_string(m_value), selected ? kValueSelected : kValueIdle, font,
            AlignCenter, VAlignCenter, false);
    });
}

} // namespace ZKUI

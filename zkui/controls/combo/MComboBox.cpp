/*
 * Implements the combo box control. Items live in a vector under a recursive lock, and the
 * selected index and title are updated together. Mouse input tracks a pressed flag and a
 * three-value look. A release inside the control goes through OnMessage with kOpenRequest to
 * OpenDropDown, which copies the items into a ComboDropDown pop-up. The pop-up sends picks back
 * through Pick, which selects and reports MCTL_CLICKED. When the pop-up goes, a callback clears
 * m_dropDown. CloseDropDown detaches the pop-up before destroying its window.
 */
#include "zkui/controls/combo/MComboBox.h"

#include "platform/ui/VirtualKeys.h"
#include "zkui/controls/combo/CComboBoxList.h"
#include "zkui/controls/combo/ComboDropDown.h"
#include "zkui/core/ControlNotify.h"
#include "zkui/core/PaintManager.h"
#include "zkui/render/MRender.h"

#include <algorithm>
#include <utility>

namespace Ui = Platform::Ui;

namespace ZKUI {
namespace {

// Pixels between the control and the list; an upward list uses it again to leave the same gap
// above the control.
constexpr int kDropGap = 2;
// Left inset of the text when no explicit text rect is set; the right edge stops at the arrow
// area, m_backInsets.right wide.
constexpr int kTextInset = 10;
// The skinless look: the raised control colours of the suite and a chevron.
constexpr ARGB kFace[] = { 0xFF2A2D37, 0xFF343846, 0xFF1F2129 };
constexpr ARGB kHairline = 0xFF3A3D4A;
constexpr ARGB kChevron = 0xFFA0A0A0;
constexpr ARGB kDisabledText = 0xFF808080;
constexpr int kSwatchSize = 14;

} // namespace

MComboBox::MComboBox(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MControlFont(parent, id, rect, title, visible, enabled)
{
    m_tabStop = 1;
    m_textColor = 0xFFE6E6E6;
    m_font.size = 13;
}

MComboBox::~MComboBox() { CloseDropDown(); }

const char* MComboBox::GetClassNameW() const { return "ZKControl"; }

CRect MComboBox::GetTextRect() const
{
    if (!m_textRect.IsRectEmpty())
        return m_textRect;
    return { m_rect.left + kTextInset, m_rect.top, m_rect.right - m_backInsets.right, m_rect.bottom };
}

void MComboBox::DrawControl(HDC& dc, CRect)
{
    // The state indexes kFace and the skin frames, so it is clamped into 0..2 whatever SetState
    // stored.
    const int state = std::clamp(m_state, 0, 2);
    if (m_back && m_back->image && m_back->frameWidth > 0) {
        // A strip with fewer frames than states reuses its last frame: with frames 1 every state
        // draws frame 0, and max(1, ...) keeps a frame count of 0 from giving a negative index.
        const int frame = std::min(state, std::max(1, m_back->frames) - 1);
        MRender::DrawImageFrameMID(dc, m_back->image, m_rect, frame * m_back->frameWidth, 0, m_back->frameWidth,
            m_back->frameHeight, m_backInsets.left, m_backInsets.top, m_backInsets.right, m_backInsets.bottom);
    } else {
        // Width and height less one keep the one-pixel outline inside m_rect.
        MRender::DrawRoundRectange(dc, m_rect.left, m_rect.top, m_rect.Width() - 1, m_rect.Height() - 1, 4, kHairline,
            1, true, kFace[state]);
        // The chevron is centred in the arrow area: with the default right inset of 35 it sits 17
        // pixels left of the right edge.
        const int cx = m_rect.right - m_backInsets.right / 2;
        const int cy = m_rect.top + m_rect.Height() / 2;
        const bool open = IsDropped();
        // Both strokes meet at cx. When closed they run from 2 above centre to 3 below, so the
        // chevron points down. When open the offsets swap and it points up.
        MRender::DrawLine(dc, { cx - 5, cy + (open ? 2 : -2) }, { cx, cy + (open ? -3 : 3) }, kChevron, 2);
        MRender::DrawLine(dc, { cx, cy + (open ? -3 : 3) }, { cx + 5, cy + (open ? 2 : -2) }, kChevron, 2);
    }
    CRect text = GetTextRect();
    // A colour item shows its swatch in the box as in the list.
    ARGB swatch = 0;
    {
        // The lock is held only to read the swatch colour, not while drawing.
        std::lock_guard lock(m_itemLock);
        swatch = Valid(m_selected) ? m_items[m_selected].colour : 0;
    }
    // Only the alpha byte decides; a colour with zero alpha is drawn as no swatch.
    if (swatch >> 24) {
        const int top = m_rect.top + (m_rect.Height() - kSwatchSize) / 2;
        MRender::DrawColor(dc, { text.left, top, text.left + kSwatchSize, top + kSwatchSize }, swatch);
        // The text then starts after the swatch and an 8-pixel gap.
        text.left += kSwatchSize + 8;
    }
    MRender::DrawTextW(dc, text, m_title, m_enabled ? m_textColor : kDisabledText, GetDrawFont(), m_align,
        VAlignCenter, false);
}

void MComboBox::SetState(int state)
{
    // An unchanged state skips the repaint.
    if (state == m_state)
        return;
    m_state = state;
    UpdateControl();
}

void MComboBox::SetControlEnabled(BOOL enabled)
{
    MControlFont::SetControlEnabled(enabled);
    // A change of enabled state drops any press in progress, so a later release opens nothing.
    m_down = false;
    m_state = StateNormal;
    if (!enabled)
        CloseDropDown();
}

int MComboBox::OnControlMouseMove(UINT, CPoint point)
{
    if (!m_enabled)
        return 0;
    const bool inside = m_rect.PtInRect(point);
    // While a press is held, the pressed look stays even when the cursor leaves; the release
    // decides the outcome.
    if (!m_down)
        SetState(inside ? StateHot : StateNormal);
    return inside;
}

int MComboBox::OnControlLButtonDown(UINT, CPoint point)
{
    if (!m_enabled || !m_rect.PtInRect(point))
        return 0;
    m_down = true;
    SetState(StatePressed);
    return 1;
}

int MComboBox::OnControlLButtonUp(UINT, CPoint point)
{
    // std::exchange clears m_down in the same test, so a release with no press on this control
    // does nothing.
    if (!m_enabled || !std::exchange(m_down, false))
        return 0;
    if (!m_rect.PtInRect(point)) {
        SetState(StateNormal);
        return 0;
    }
    SetState(StateHot);
    // The open request goes through the virtual OnMessage with kOpenRequest, not a direct
    // OpenDropDown call.
    OnMessage(m_id, kOpenRequest, 0, 0);
    return 1;
}

int MComboBox::OnControlKeyDown(UINT vk, UINT repeat, UINT modifier)
{
    // Keys pass to the base class while the control is unfocused, disabled or already open.
    if (!m_focused || !m_enabled || IsDropped())
        return MControlFont::OnControlKeyDown(vk, repeat, modifier);
    const int count = GetItemCount();
    // Alt counts only when the modifier is exactly VK_MENU.
    const bool alt = modifier == Ui::VK_MENU;
    if (vk == Ui::VK_F4 || vk == Ui::VK_RETURN || vk == Ui::VK_SPACE || (alt && vk == Ui::VK_DOWN)) {
        OpenDropDown();
        return 1;
    }
    int target = -1;
    // From no selection (-1), Down gives 0 and Up gives 0. On an empty list, Down and End give -1
    // and nothing happens. Up and Home give 0, which SetCurSel rejects, so nothing is reported.
    if (vk == Ui::VK_DOWN)
        target = std::min(count - 1, GetCurSel() + 1);
    else if (vk == Ui::VK_UP)
        target = std::max(0, GetCurSel() - 1);
    else if (vk == Ui::VK_HOME)
        target = 0;
    else if (vk == Ui::VK_END)
        target = count - 1;
    else
        return MControlFont::OnControlKeyDown(vk, repeat, modifier);
    // Picking only on a real change avoids a repeat MCTL_CLICKED when already at either end.
    if (target >= 0 && target != GetCurSel())
        Pick(target);
    // Handled navigation keys are consumed even when the selection did not move.
    return 1;
}

LRESULT MComboBox::OnMessage(UINT, UINT code, WPARAM, LPARAM)
{
    if (code == kOpenRequest)
        OpenDropDown();
    return 0;
}

void MComboBox::OpenDropDown()
{
    // Any open list is closed first, so a combo has at most one pop-up.
    CloseDropDown();
    // Without a paint window there is no owner window and no coordinate space for the pop-up.
    if (!m_manager || !m_manager->GetPaintWnd())
        return;
    HWND owner = m_manager->GetPaintWnd();
    Ui::POINT origin { m_rect.left, m_rect.bottom + kDropGap };
    Ui::ClientToScreen(owner, &origin);
    // The pop-up gets its own copy of the items, taken under the lock; later edits to the combo
    // don't reach an open list.
    std::vector<ComboItem> items;
    {
        std::lock_guard lock(m_itemLock);
        items = m_items;
    }
    const int height = ComboDropDown::HeightFor(static_cast<int>(items.size()));
    CRect rect { origin.x, origin.y, origin.x + m_rect.Width(), origin.y + height };
    // A list that would run off the bottom of the screen opens upwards instead.
    Ui::RECT work {};
    // The list flips upwards only when the work area is known and the list would end below it.
    if (Ui::GetWorkAreaNearestWindow(owner, &work) && rect.bottom > work.bottom) {
        // origin.y is bottom plus the gap, so taking the gap, the height and the gap again leaves
        // a gap above the top. Example: top 100, height 24 gives origin.y 126 and above 98.
        const int above = origin.y - kDropGap - m_rect.Height() - kDropGap;
        rect = { origin.x, above - height, origin.x + m_rect.Width(), above };
    }
    // Picks go through Pick, so they select and report just like keys. The second callback clears
    // m_dropDown so IsDropped turns false and the chevron repaints pointing down.
    m_dropDown = ComboDropDown::Open(owner, rect, items, GetCurSel(), { m_font, m_textColor }, [this](int index) { Pick(index); },
        [this] {
            m_dropDown = nullptr;
            UpdateControl();
        });
    // Repaint so the chevron now points up.
    UpdateControl();
}

void MComboBox::CloseDropDown()
{
    // m_dropDown is cleared first, so IsDropped is false at once and a second call returns early.
    ComboDropDown* dropDown = std::exchange(m_dropDown, nullptr);
    if (!dropDown)
        return;
    // Detach comes before DestroyWindow so the pop-up's teardown makes no more reports to this
    // combo.
    dropDown->Detach();
    // Destroying the window deletes the drop-down.
    Ui::DestroyWindow(dropDown->GetSafeHwnd());
}

void MComboBox::Pick(int index)
{
    // An out-of-range index selects and reports nothing. -1 clears the selection and is still
    // reported.
    if (!SetCurSel(index))
        return;
    // The picked index goes in wParam.
    SendMessageW(MCTL_CLICKED, static_cast<WPARAM>(index), 0);
}

int MComboBox::AddItem(const std::string& text, int32_t data, const std::string& iconFile, ARGB colour)
{
    // Index -1 means append.
    return InsertItem(-1, text, data, iconFile, colour);
}

int MComboBox::InsertItem(int index, const std::string& text, int32_t data, const std::string& iconFile, ARGB colour)
{
    std::lock_guard lock(m_itemLock);
    const int count = static_cast<int>(m_items.size());
    // Accepted indices are -1 for append and 0..count-1 for insert before. Inserting at count is
    // refused. On an empty list any index from -1 up appends.
    if (index < -1 || (count > 0 && index >= count))
        return -1;
    ComboItem item { text, iconFile, colour, data, {} };
    if (index == -1 || count == 0) {
        m_items.push_back(std::move(item));
    } else {
        m_items.insert(m_items.begin() + index, std::move(item));
        // The selected item keeps its selection when an item goes in before it.
        if (m_selected >= index)
            ++m_selected;
    }
    return static_cast<int>(m_items.size()) - 1;
}

int MComboBox::SetCurSel(int index)
{
    {
        std::lock_guard lock(m_itemLock);
        // -1 is accepted and clears both the selection and the title.
        if (index < -1 || index >= static_cast<int>(m_items.size()))
            return 0;
        m_selected = index;
        m_title = index == -1 ? std::string() : m_items[index].text;
    }
    // The repaint runs after the lock is released.
    UpdateControl();
    return 1;
}

int MComboBox::GetCurSel() const
{
    std::lock_guard lock(m_itemLock);
    return m_selected;
}

int32_t MComboBox::GetCurData() const
{
    std::lock_guard lock(m_itemLock);
    // No selection reads as 0, the same as an item whose data is 0.
    return Valid(m_selected) ? m_items[m_selected].data : 0;
}

int32_t MComboBox::GetItemData(int index) const
{
    std::lock_guard lock(m_itemLock);
    return Valid(index) ? m_items[index].data : 0;
}

void MComboBox::SetItemData(int index, int32_t data)
{
    std::lock_guard lock(m_itemLock);
    if (Valid(index))
        m_items[index].data = data;
}

std::string MComboBox::GetItemText(int index) const
{
    std::lock_guard lock(m_itemLock);
    return Valid(index) ? m_items[index].text : std::string();
}

void MComboBox::SetItemText(int index, const std::string& text)
{
    {
        std::lock_guard lock(m_itemLock);
        // Setting the same text returns without a repaint.
        if (!Valid(index) || m_items[index].text == text)
            return;
        m_items[index].text = text;
        // The title follows when the renamed item is the selected one.
        if (index == m_selected)
            m_title = text;
    }
    UpdateControl();
}

int MComboBox::FindData(int32_t data) const
{
    std::lock_guard lock(m_itemLock);
    // With duplicate data values, the first match wins.
    const auto found = std::find_if(m_items.begin(), m_items.end(), [data](const ComboItem& item) { return item.data == data; });
    return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

int MComboBox::SelectData(int32_t data)
{
    const int index = FindData(data);
    // Returns 0 when no item holds the data, else SetCurSel's result; no MCTL_CLICKED is sent.
    return index < 0 ? 0 : SetCurSel(index);
}

void MComboBox::DeleteItem(int index)
{
    {
        std::lock_guard lock(m_itemLock);
        if (!Valid(index))
            return;
        m_items.erase(m_items.begin() + index);
        // The selection stays on its item, or goes when its item goes.
        if (index == m_selected) {
            m_selected = -1;
            m_title.clear();
        } else if (index < m_selected) {
            --m_selected;
        }
    }
    UpdateControl();
}

void MComboBox::DelAllItems()
{
    {
        std::lock_guard lock(m_itemLock);
        m_items.clear();
        m_selected = -1;
        m_title.clear();
    }
    UpdateControl();
}

int MComboBox::GetItemCount() const
{
    std::lock_guard lock(m_itemLock);
    return static_cast<int>(m_items.size());
}

int MComboBox::SetBackImage(const std::string& file, int frames)
{
    // Without a manager, or when loading fails, this returns 0 and the old background stays.
    ImgResInfo* image = m_manager ? m_manager->AddImgResInfo(file, frames) : nullptr;
    if (!image)
        return 0;
    m_back = image;
    UpdateControl();
    return 1;
}

int MComboBox::SetBackImage(UINT resourceId, const char* type, int frames)
{
    ImgResInfo* image = m_manager ? m_manager->AddImgResInfo(resourceId, type, frames, TRUE) : nullptr;
    if (!image)
        return 0;
    m_back = image;
    UpdateControl();
    return 1;
}

void MComboBox::SetShowModeMID(int left, int top, int right, int bottom)
{
    // The right inset also sets the arrow width used for the chevron and by GetTextRect.
    m_backInsets = { left, top, right, bottom };
    UpdateControl();
}

void MComboBox::SetTextRect(CRect rect)
{
    // An empty rect makes GetTextRect fall back to its computed layout.
    m_textRect = rect;
    UpdateControl();
}

} // namespace ZKUI

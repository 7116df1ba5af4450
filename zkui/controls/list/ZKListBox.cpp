/*
 * Implements the owner-drawn list. Items live in m_items under a recursive lock, and row geometry
 * comes from m_rowHeight and the vertical bar's position mapped to a pixel offset. Mouse and key
 * handlers map points to rows through RowAt and RowButtons, update the selection, hot row and hot
 * button, and send MCTL_ notifications through SendMessageW. Renaming lays an InPlaceEditor over
 * EditRect of the selected row, and HideEdit writes its text back. Drawing runs through
 * DrawCachedStates, which calls the virtual DrawRow for each visible row, so subclasses change
 * their look and buttons without touching input.
 */
#include "zkui/controls/list/ZKListBox.h"

#include "platform/ui/VirtualKeys.h"
#include "zkui/controls/edit/TextEntryEditor.h"
#include "zkui/core/ControlNotify.h"
#include "zkui/core/PaintManager.h"
#include "zkui/render/ImgResInfo.h"
#include "zkui/render/MImageList.h"
#include "zkui/render/MRender.h"

#include <algorithm>
#include <cstdint>

namespace Ui = Platform::Ui;

namespace ZKUI {
namespace {

constexpr int kIconSize = 20;
constexpr int kIconLeft = 8;
constexpr int kTextGap = 8;
constexpr int kButtonSize = 20;
// Buttons start kButtonRight from the row's right end and sit kButtonGap apart; EditRect keeps the
// same gap before the leftmost one.
constexpr int kButtonGap = 6;
constexpr int kButtonRight = 8;
constexpr int kEditFrameCorner = 6;
constexpr UINT kRenameKey = Ui::VK_F1 + 1;

// Returns a size-by-size square that ends at right and is centred vertically. For a 36-pixel row
// at top 0 and size 20, it spans y 8–28.
CRect Centred(CRect row, int right, int size)
{
    const int top = row.top + (row.Height() - size) / 2;
    return { right - size, top, right, top + size };
}

} // namespace

ZKListBox::ZKListBox(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MPanel(parent, id, rect, title, visible, enabled)
{
    m_textColor = 0xFFFFFFFF;
    // The wheel moves the rows by about a row a notch.
    m_scrollVertical->SetScrollSize(0, m_rowHeight);
    UpdateScrollBars();
}

// The end handler captures this, so it is cleared before the editor is destroyed with the list.
ZKListBox::~ZKListBox()
{
    if (m_editor)
        m_editor->SetEndHandler({});
}

const char* ZKListBox::GetClassNameW() const { return "ZKListBox"; }

// Geometry ---------------------------------------------------------------------------

int ZKListBox::GetItemCount() const
{
    std::lock_guard lock(m_itemLock);
    return static_cast<int>(m_items.size());
}

int ZKListBox::GetPixelOffset() const
{
    // Maps the bar position linearly onto the hidden pixels. For 10 rows of 36 in a 200-pixel
    // list, hidden is 160 and the range is 360, so position 180 gives offset 80. Returns 0 when
    // everything fits.
    const int range = m_scrollVertical->GetScrollMaxRange();
    const int hidden = GetItemCount() * m_rowHeight - m_rect.Height();
    if (range <= 0 || hidden <= 0)
        return 0;
    // The product is computed in 64 bits so that long lists cannot overflow it.
    return static_cast<int>(static_cast<int64_t>(hidden) * m_scrollVertical->GetScrollCurrentPos() / range);
}

int ZKListBox::GetFirstVisibleRow() const { return std::max(GetPixelOffset() / m_rowHeight, 0); }

int ZKListBox::GetLastVisibleRow() const
{
    // Counts the partly shown row below the bottom edge, then clamps to the last item. It returns
    // 0 for an empty list, so callers check emptiness themselves.
    const int last = (m_rect.Height() + GetPixelOffset()) / m_rowHeight;
    return std::max(std::min(last, GetItemCount() - 1), 0);
}

int ZKListBox::RowsWidth() const
{
    return m_rect.Width() - (m_scrollVertical->IsShown() ? m_scrollVertical->GetRect().Width() : 0);
}

CRect ZKListBox::RowRect(int index) const
{
    const int top = m_rect.top + index * m_rowHeight - GetPixelOffset();
    return { m_rect.left, top, m_rect.left + RowsWidth(), top + m_rowHeight };
}

int ZKListBox::RowAt(CPoint point) const
{
    // Points over the scroll bar or below the last row hit no row.
    if (!m_rect.PtInRect(point) || point.x >= m_rect.left + RowsWidth())
        return -1;
    const int row = (point.y - m_rect.top + GetPixelOffset()) / m_rowHeight;
    return row < GetItemCount() ? row : -1;
}

CRect ZKListBox::GetItemRect(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return {};
    CRect rect = RowRect(index);
    // Moves the window-coordinate rectangle into the list's own coordinates.
    rect.OffsetRect(-m_rect.left, -m_rect.top);
    return rect;
}

std::vector<ZKListBox::RowButton> ZKListBox::RowButtons(CRect row) const
{
    std::vector<RowButton> buttons;
    // Buttons run right to left. For a row ending at 300, delete spans 272–292 and edit 246–266. A
    // missing image takes no slot.
    int right = row.right - kButtonRight;
    for (const auto& [image, code] : { std::pair { m_deleteImage, kOnDeleteButton }, std::pair { m_editButtonImage, kOnEditButton } }) {
        if (!image)
            continue;
        buttons.push_back({ image, Centred(row, right, kButtonSize), code });
        right -= kButtonSize + kButtonGap;
    }
    return buttons;
}

CRect ZKListBox::EditRect(CRect row) const
{
    // The text starts after the icon column only when the list has an icon strip or an image list.
    const int left = row.left + kIconLeft + (m_image || m_imageList ? kIconSize + kTextGap : 0);
    int right = row.right - kButtonRight;
    // Every button's place counts, hot row or not, so the editor never covers a button slot. With
    // both buttons on a 300-wide row, right becomes 240.
    for (const RowButton& button : RowButtons(row))
        right = std::min(right, button.rect.left - kButtonGap);
    // Keeps the rectangle at least one pixel wide when buttons crowd a narrow row.
    return { left, row.top + 4, std::max(right, left + 1), row.bottom - 4 };
}

bool ZKListBox::DoubleClickEdits(CRect, CPoint) const { return true; }

void ZKListBox::UpdateScrollBars()
{
    // The range is the full pixel height of the rows, which GetPixelOffset divides by.
    m_scrollVertical->SetScrollMaxRange(GetItemCount() * m_rowHeight);
    // Drops a hot row that no longer exists after rows were removed.
    if (m_hotRow >= GetItemCount())
        m_hotRow = -1;
}

void ZKListBox::OnScrollPositionChanged()
{
    // The rows moved under a still pointer; the editor stays with the text it edits.
    m_hotRow = -1;
    if (m_editRow >= 0 && m_editor && m_editor->IsShown())
        m_editor->Show(EditRect(RowRect(m_editRow)), m_editor->GetText(), m_textColor, EditorBackground());
    Repaint();
}

void ZKListBox::ScrollIntoView(int index)
{
    // Does nothing while the bar is hidden.
    if (index < 0 || index >= GetItemCount() || !m_scrollVertical->IsShown())
        return;
    const int offset = GetPixelOffset();
    const int top = index * m_rowHeight;
    int wanted = offset;
    // Scrolls the least distance: up to put the row at the top, or down to put its bottom at the
    // list's bottom edge.
    if (top < offset)
        wanted = top;
    else if (top + m_rowHeight > offset + m_rect.Height())
        wanted = top + m_rowHeight - m_rect.Height();
    // When all rows fit, hidden is zero or less and every row is already in view, so this return
    // also guards the division below.
    if (wanted == offset)
        return;
    // The position whose offset is exactly the wanted one: offsets are the position
    // scaled down, so round the position up.
    const int64_t hidden = static_cast<int64_t>(GetItemCount()) * m_rowHeight - m_rect.Height();
    const int64_t range = m_scrollVertical->GetScrollMaxRange();
    // With range 360 and hidden 160, wanted 50 gives 18159 / 160 = 113, and 113 * 160 / 360 maps
    // back to exactly 50; rounding down would give 112, which maps to 49.
    m_scrollVertical->SetScrollCurrentPosEx(static_cast<int>((wanted * range + hidden - 1) / hidden));
    // Passes the new position to the list's own message handler under the bar's control ID.
    OnBaseMessage(m_scrollVertical->GetControlID(), MCTL_SCROLLED, static_cast<WPARAM>(m_scrollVertical->GetScrollCurrentPos()), 0);
}

// Items ------------------------------------------------------------------------------

int ZKListBox::AddString(const std::string& text, LONG data, int icon) { return InsertString(-1, text, icon, data); }

int ZKListBox::AddString(const std::string& text, int icon) { return InsertString(-1, text, icon, 0); }

int ZKListBox::InsertString(int index, const std::string& text, int icon, LONG data)
{
    return InsertItem(index, ListItem { text, icon, data, {}, 0 });
}

// The lock covers only the vector. Scroll-bar and repaint calls run after it is released.
int ZKListBox::InsertItem(int index, ListItem item)
{
    int last = 0;
    {
        std::lock_guard lock(m_itemLock);
        const int count = static_cast<int>(m_items.size());
        const bool appends = index == -1 || count == 0;
        if (!appends && (index < -1 || index >= count))
            return -1;
        m_items.insert(appends ? m_items.end() : m_items.begin() + index, std::move(item));
        // The old count is the index of the new last row. It matches the inserted row's index only
        // when appending.
        last = count;
    }
    UpdateScrollBars();
    Repaint();
    return last;
}

int ZKListBox::DeleteItem(int index)
{
    {
        std::lock_guard lock(m_itemLock);
        if (index < 0 || index >= static_cast<int>(m_items.size()))
            return 0;
        // A running edit is dropped without commit. The recursive lock lets HideEdit lock again
        // through GetItemText and GetItemCount.
        if (m_editRow >= 0)
            HideEdit(false);
        m_items.erase(m_items.begin() + index);
        // Indexes shift after an erase, so the selection and hot row are cleared rather than kept.
        m_curSel = -1;
        m_hotRow = -1;
    }
    UpdateScrollBars();
    Repaint();
    return 1;
}

int ZKListBox::DeleteAllItems()
{
    {
        std::lock_guard lock(m_itemLock);
        if (m_editRow >= 0)
            HideEdit(false);
        m_items.clear();
        m_curSel = -1;
        m_hotRow = -1;
    }
    // Returns the bar to its top before its range shrinks to zero rows.
    m_scrollVertical->SetScrollCurrentPos(0);
    UpdateScrollBars();
    Repaint();
    return 1;
}

int ZKListBox::SetCurSel(int index)
{
    // Accepts -1 to clear the selection. An unchanged index returns 1 without repainting.
    if (index < -1 || index >= GetItemCount())
        return 0;
    if (index == m_curSel)
        return 1;
    m_curSel = index;
    ScrollIntoView(index);
    Repaint();
    return 1;
}

int ZKListBox::SetCurData(LONG data)
{
    const int index = FindItemData(data);
    return index < 0 ? 0 : SetCurSel(index);
}

int ZKListBox::SetItemData(int index, LONG data)
{
    std::lock_guard lock(m_itemLock);
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return 0;
    m_items[index].data = data;
    return 1;
}

LONG ZKListBox::GetItemData(int index) const
{
    std::lock_guard lock(m_itemLock);
    return index < 0 || index >= static_cast<int>(m_items.size()) ? 0 : m_items[index].data;
}

std::string ZKListBox::GetItemText(int index) const
{
    std::lock_guard lock(m_itemLock);
    return index < 0 || index >= static_cast<int>(m_items.size()) ? std::string() : m_items[index].text;
}

int ZKListBox::ModifyItemString(int index, const std::string& text)
{
    {
        std::lock_guard lock(m_itemLock);
        if (index < 0 || index >= static_cast<int>(m_items.size()))
            return 0;
        // Unchanged text skips the repaint.
        if (m_items[index].text == text)
            return 1;
        m_items[index].text = text;
    }
    Repaint();
    return 1;
}

int ZKListBox::FindString(const std::string& text) const
{
    std::lock_guard lock(m_itemLock);
    // Returns the first matching row; duplicates after it are never found.
    const auto found = std::find_if(m_items.begin(), m_items.end(), [&](const ListItem& item) { return item.text == text; });
    return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

int ZKListBox::FindItemData(LONG data) const
{
    std::lock_guard lock(m_itemLock);
    const auto found = std::find_if(m_items.begin(), m_items.end(), [&](const ListItem& item) { return item.data == data; });
    return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

void ZKListBox::SetItemHeight(int height)
{
    // Zero, negative or unchanged heights are ignored. The wheel step and scroll range follow the
    // new height.
    if (height <= 0 || height == m_rowHeight)
        return;
    m_rowHeight = height;
    m_scrollVertical->SetScrollSize(0, m_rowHeight);
    UpdateScrollBars();
    Repaint();
}

int ZKListBox::SwapItem(int first, int second)
{
    {
        std::lock_guard lock(m_itemLock);
        const int count = static_cast<int>(m_items.size());
        if (first < 0 || second < 0 || first >= count || second >= count)
            return 0;
        // The selection, hot row and edit row keep their indexes, so they now point at the
        // swapped-in item.
        std::swap(m_items[first], m_items[second]);
    }
    Repaint();
    return 1;
}

// Input ------------------------------------------------------------------------------

LRESULT ZKListBox::Notify(UINT code, WPARAM wParam, LPARAM lParam) { return SendMessageW(code, wParam, lParam); }

void ZKListBox::SetHotRow(int row)
{
    if (row == m_hotRow)
        return;
    m_hotRow = row;
    Repaint();
}

int ZKListBox::OnControlMouseMove(UINT, CPoint point)
{
    // With no rows or while disabled, it only reports whether the point is inside the list.
    if (GetItemCount() == 0 || !m_enabled)
        return m_rect.PtInRect(point);
    LPARAM hotButton = kOnRow;
    SetHotRow(RowAt(point));
    if (m_hotRow >= 0)
        for (const RowButton& button : RowButtons(RowRect(m_hotRow)))
            if (button.rect.PtInRect(point))
                hotButton = button.code;
    // SetHotRow repaints on a row change; this repaint covers a change of button within the same
    // row.
    if (hotButton != m_hotButton) {
        m_hotButton = hotButton;
        Repaint();
    }
    return m_rect.PtInRect(point);
}

int ZKListBox::OnControlLButtonDown(UINT, CPoint point)
{
    if (!m_enabled || !m_rect.PtInRect(point))
        return 0;
    // A press that comes without a move first (a click right after the list appeared)
    // still finds its row.
    if (m_hotRow < 0 || !RowRect(m_hotRow).PtInRect(point))
        m_hotRow = RowAt(point);
    if (m_hotRow < 0)
        return 1;
    const int row = m_hotRow;
    m_curSel = row;
    LPARAM where = kOnRow;
    for (const RowButton& button : RowButtons(RowRect(row)))
        if (button.rect.PtInRect(point))
            where = button.code;
    // MCTL_PRESSED goes out before editing ends, so the handler still sees m_editRow set. A
    // commit's MCTL_EDITEND follows it.
    Notify(MCTL_PRESSED, static_cast<WPARAM>(row), where);
    // A press inside the row being edited keeps the editor open unless the subclass says
    // otherwise.
    if (m_editRow >= 0 && (EveryPressEndsEditing() || m_editRow != row))
        HideEdit();
    Repaint();
    return 1;
}

int ZKListBox::OnControlLButtonDblClk(UINT flags, CPoint point)
{
    if (!m_enabled || !m_rect.PtInRect(point))
        return 0;
    const int row = RowAt(point);
    // A double click below the last row is handled as a single press.
    if (row < 0)
        return OnControlLButtonDown(flags, point);
    m_hotRow = row;
    // Selecting first matters because ShowEdit edits the selected row.
    m_curSel = row;
    if (RaisesDoubleClick())
        Notify(MCTL_DBLCLK, static_cast<WPARAM>(row), 0);
    if (DoubleClickEdits(RowRect(row), point))
        ShowEdit();
    Repaint();
    return 1;
}

int ZKListBox::OnControlRButtonUp(UINT, CPoint point)
{
    if (!m_rect.PtInRect(point))
        return 0;
    // A right click away from any row sets the selection to -1 and notifies with that row.
    m_curSel = m_hotRow;
    Notify(MCTL_RCLICK, static_cast<WPARAM>(m_hotRow), 0);
    Repaint();
    return 1;
}

void ZKListBox::SelectByUser(int index)
{
    const int count = GetItemCount();
    if (count == 0)
        return;
    // Out-of-range targets from the page and arrow keys land on the first or last row. Moving onto
    // the same row raises nothing.
    index = std::clamp(index, 0, count - 1);
    if (index == m_curSel)
        return;
    // Any running edit is committed before the selection moves.
    if (m_editRow >= 0)
        HideEdit();
    m_curSel = index;
    ScrollIntoView(index);
    Notify(MCTL_PRESSED, static_cast<WPARAM>(index), kOnRow);
    Repaint();
}

int ZKListBox::OnControlKeyDown(UINT vk, UINT repeat, UINT modifier)
{
    if (!m_focused || !m_enabled || GetItemCount() == 0 || modifier != 0)
        return MPanel::OnControlKeyDown(vk, repeat, modifier);
    // A page is the rows that fit minus one, at least 1. A 200-pixel list with 36-pixel rows pages
    // by 4.
    const int page = std::max(m_rect.Height() / m_rowHeight - 1, 1);
    switch (vk) {
    // With no selection, Up starts at row 0.
    case Ui::VK_UP: SelectByUser(m_curSel < 0 ? 0 : m_curSel - 1); return 1;
    case Ui::VK_DOWN: SelectByUser(m_curSel + 1); return 1;
    case Ui::VK_HOME: SelectByUser(0); return 1;
    case Ui::VK_END: SelectByUser(GetItemCount() - 1); return 1;
    case Ui::VK_PRIOR: SelectByUser(std::max(m_curSel, 0) - page); return 1;
    case Ui::VK_NEXT: SelectByUser(m_curSel + page); return 1;
    case kRenameKey: ShowEdit(); return 1;
    default: return MPanel::OnControlKeyDown(vk, repeat, modifier);
    }
}

void ZKListBox::SetControlVisible(BOOL visible)
{
    // Hiding the list discards an edit instead of committing it.
    if (!visible && m_editRow >= 0)
        HideEdit(false);
    MPanel::SetControlVisible(visible);
}

// In-place editing -------------------------------------------------------------------

void ZKListBox::SetEditor(std::unique_ptr<InPlaceEditor> editor)
{
    if (m_editRow >= 0)
        HideEdit(false);
    m_editor = std::move(editor);
    if (m_editor)
        m_editor->SetEndHandler([this](InPlaceEditor::End how) { HideEdit(how == InPlaceEditor::End::Commit); });
}

std::unique_ptr<InPlaceEditor> ZKListBox::CreateEditor() { return std::make_unique<TextEntryEditor>(m_manager); }

void ZKListBox::ShowEdit()
{
    // Needs editing enabled, the list enabled and a valid selection.
    if (!m_editEnabled || !m_enabled || m_curSel < 0 || m_curSel >= GetItemCount())
        return;
    if (!m_editor)
        SetEditor(CreateEditor());
    if (!m_editor)
        return;
    m_editRow = m_curSel;
    // Scrolls before placing the editor, so EditRect is computed from the row's final position.
    ScrollIntoView(m_editRow);
    m_editor->Show(EditRect(RowRect(m_editRow)), GetItemText(m_editRow), m_textColor, EditorBackground());
    Repaint();
}

void ZKListBox::HideEdit(bool commit)
{
    const int row = m_editRow;
    if (row < 0)
        return;
    // m_editRow is cleared before the editor is hidden, so should its end handler run during Hide,
    // the nested call returns at once.
    m_editRow = -1;
    if (!m_editor)
        return;
    const std::string text = m_editor->GetText();
    m_editor->Hide();
    // Writes back only when the row still exists and the text changed. MCTL_EDITEND carries the
    // row in lParam.
    if (commit && row < GetItemCount() && text != GetItemText(row)) {
        {
            std::lock_guard lock(m_itemLock);
            m_items[row].text = text;
        }
        Notify(MCTL_EDITEND, 0, row);
    }
    Repaint();
}

// Look -------------------------------------------------------------------------------

ImgResInfo* ZKListBox::LoadImage(const std::string& file, int frames)
{
    // Without a paint manager no image loads and the setters return 0.
    ImgResInfo* image = m_manager ? m_manager->AddImgResInfo(file, frames) : nullptr;
    if (image)
        Repaint();
    return image;
}

int ZKListBox::SetEditImage(const std::string& file, int frames) { return (m_editImage = LoadImage(file, frames)) != nullptr; }

int ZKListBox::SetDelBtnImage(const std::string& file, int frames) { return (m_deleteImage = LoadImage(file, frames)) != nullptr; }

int ZKListBox::SetEditBtnImage(const std::string& file, int frames)
{
    return (m_editButtonImage = LoadImage(file, frames)) != nullptr;
}

void ZKListBox::SetTextColor(ARGB colour)
{
    MPanel::SetTextColor(colour);
    Repaint();
}

void ZKListBox::DrawControl(HDC& dc, CRect)
{
    // The lock is held across the whole row loop, so items cannot change between computing the
    // visible range and drawing it.
    DrawCachedStates(dc, 1, 0, [this](HDC cache, int, CRect) {
        std::lock_guard lock(m_itemLock);
        if (m_items.empty())
            return;
        const int first = GetFirstVisibleRow(), last = GetLastVisibleRow();
        for (int index = first; index <= last; ++index) {
            CRect row = RowRect(index);
            row.OffsetRect(-m_rect.left, -m_rect.top);
            DrawRow(cache, index, m_items[index], row);
        }
    });
}

void ZKListBox::DrawRow(HDC dc, int index, const ListItem& item, CRect rect)
{
    DrawRowFill(dc, index, rect);
    DrawRowIcon(dc, index, item, rect);
    CRect text = EditRect(rect);
    // The text band is the editor's width stretched to the full row height, so drawn text lines up
    // with the editor.
    text.top = rect.top, text.bottom = rect.bottom;
    if (index != m_editRow)
        DrawRowText(dc, item, text, m_textColor);
    if (index == m_hotRow)
        DrawRowButtons(dc, rect);
}

void ZKListBox::DrawRowFill(HDC dc, int index, CRect rect) const
{
    // Fill priority is the edit frame, then the hot colour, then the selection colour. Other rows
    // get no fill.
    if (index == m_editRow && m_editImage && m_editImage->frameWidth > 0)
        MRender::DrawImageFrame(dc, m_editImage->image, rect, 0, 0, m_editImage->frameWidth, m_editImage->frameHeight,
            kEditFrameCorner);
    else if (index == m_hotRow)
        MRender::DrawColor(dc, rect, m_hotColour);
    else if (index == m_curSel)
        MRender::DrawColor(dc, rect, m_selectColour);
}

void ZKListBox::SetImageList(MImageList* images)
{
    m_imageList = images;
    Repaint();
}

void ZKListBox::DrawImageListIcon(HDC dc, const ListItem& item, CRect column) const
{
    const Image icon = m_imageList ? m_imageList->Get(item.icon) : Image();
    if (!icon)
        return;
    const CSize size = MRender::GetImageSize(icon);
    const CPoint at = MRender::GetOriginPoint(column, size.cx, size.cy, AlignCenter, VAlignCenter);
    MRender::DrawImage(dc, icon, { at.x, at.y, at.x + size.cx, at.y + size.cy }, 0, 0, size.cx, size.cy);
}

void ZKListBox::DrawRowIcon(HDC dc, int index, const ListItem& item, CRect rect) const
{
    if (m_imageList) {
        DrawImageListIcon(dc, item, { rect.left + kIconLeft, rect.top, rect.left + kIconLeft + kIconSize, rect.bottom });
        return;
    }
    // An item icon below 0 hides the strip icon. With an image list set, the strip is never used.
    if (!m_image || m_image->frameWidth <= 0 || item.icon < 0)
        return;
    // The selected row uses the strip's second frame, or the first when the strip has one frame.
    const int frame = std::min(index == m_curSel ? 1 : 0, m_image->frames - 1);
    const CRect icon = Centred(rect, rect.left + kIconLeft + kIconSize, kIconSize);
    MRender::DrawImage(dc, m_image->image, icon, frame * m_image->frameWidth, 0, m_image->frameWidth, m_image->frameHeight);
}

void ZKListBox::DrawRowText(HDC dc, const ListItem& item, CRect rect, ARGB colour)
{
    MRender::DrawTextW(dc, rect, item.text, colour, GetDrawFont(), m_align, VAlignCenter, false);
}

void ZKListBox::DrawRowButtons(HDC dc, CRect rect) const
{
    for (const RowButton& button : RowButtons(rect)) {
        // The button under the pointer uses frame 1 when its image has one.
        const int frame = std::min(button.code == m_hotButton ? 1 : 0, button.image->frames - 1);
        MRender::DrawImage(dc, button.image->image, button.rect, frame * button.image->frameWidth, 0,
            button.image->frameWidth, button.image->frameHeight);
    }
}

} // namespace ZKUI

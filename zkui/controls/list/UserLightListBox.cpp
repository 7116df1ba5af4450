/*
 * Turns the base list into a list whose rows also carry an extra string and a check value, both
 * kept in each ListItem beside its text and data. Setters change items under m_itemLock and
 * repaint only after the lock is released. The geometry overrides put three fixed button slots at
 * the right end of the row and a text band between a 30-pixel icon column and a 60-pixel button
 * band. DrawRow paints either the hot row's buttons or a drawn tick in that same band.
 */
#include "zkui/controls/list/UserLightListBox.h"

#include "zkui/render/ImgResInfo.h"
#include "zkui/render/MRender.h"

namespace ZKUI {
namespace {

// The row's text lies between the icon column and the three buttons.
constexpr int kIconColumn = 30;
// The text and editor keep this band clear at the right of every row.
constexpr int kButtonColumns = 60;
constexpr int kButtonSize = 20;
// The buttons keep clear of the row's right edge.
constexpr int kButtonsRight = 4;
constexpr ARGB kCheckColour = 0xFFFFFFFF;

} // namespace

// Hot and selected rows share one fill colour, and renaming is switched on for this list.
UserLightListBox::UserLightListBox(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : ZKListBox(parent, id, rect, title, visible, enabled)
{
    m_hotColour = 0xFF39A5FF;
    m_selectColour = 0xFF39A5FF;
    m_editEnabled = TRUE;
}

const char* UserLightListBox::GetClassNameW() const { return "UserLightListBox"; }

// The argument order differs from the base list's AddString, which takes an icon where this one
// takes the extra string.
int UserLightListBox::AddString(const std::string& text, LONG data, const std::string& extra)
{
    return InsertString(-1, text, extra, data);
}

int UserLightListBox::InsertString(int index, const std::string& text, const std::string& extra, LONG data)
{
    // New rows get icon 0 and check 0.
    return InsertItem(index, ListItem { text, 0, data, extra, 0 });
}

std::string UserLightListBox::GetItemExtra(int index) const
{
    std::lock_guard lock(m_itemLock);
    return index < 0 || index >= static_cast<int>(m_items.size()) ? std::string() : m_items[index].extra;
}

// Returns 0 for an index outside the rows and 1 otherwise. The repaint runs outside the lock.
int UserLightListBox::SetItemCheck(int index, int check)
{
    {
        std::lock_guard lock(m_itemLock);
        if (index < 0 || index >= static_cast<int>(m_items.size()))
            return 0;
        m_items[index].check = check;
    }
    Repaint();
    return 1;
}

// Only the first row holding data is checked; returns 0 when no row holds it.
int UserLightListBox::SetDataCheck(LONG data, int check)
{
    const int index = FindItemData(data);
    return index < 0 ? 0 : SetItemCheck(index, check);
}

void UserLightListBox::ResetAllItemsCheck(int check)
{
    {
        std::lock_guard lock(m_itemLock);
        for (ListItem& item : m_items)
            item.check = check;
    }
    Repaint();
}

int UserLightListBox::GetItemCheck(int index) const
{
    std::lock_guard lock(m_itemLock);
    return index < 0 || index >= static_cast<int>(m_items.size()) ? 0 : m_items[index].check;
}

int UserLightListBox::SetImportBtnImage(const std::string& file, int frames)
{
    return (m_importImage = LoadImage(file, frames)) != nullptr;
}

std::vector<ZKListBox::RowButton> UserLightListBox::RowButtons(CRect row) const
{
    // Left to right at the end of the row: export, import, delete.
    const int top = row.top + (row.Height() - kButtonSize) / 2;
    std::vector<RowButton> buttons;
    // The slots are fixed. For a row ending at x 300, left starts at 236: export 236–256, import
    // 256–276, delete 276–296.
    int left = row.right - kButtonsRight - 3 * kButtonSize;
    for (const auto& [image, code] : { std::pair { m_editButtonImage, kOnEditButton }, std::pair { m_importImage, kOnImportButton },
             std::pair { m_deleteImage, kOnDeleteButton } }) {
        if (image)
            buttons.push_back({ image, CRect(left, top, left + kButtonSize, top + kButtonSize), code });
        // The slot is skipped even without an image, so a missing button leaves a gap and does not
        // shift the others.
        left += kButtonSize;
    }
    return buttons;
}

CRect UserLightListBox::EditRect(CRect row) const
{
    return { row.left + kIconColumn, row.top + 4, row.right - kButtonColumns, row.bottom - 4 };
}

bool UserLightListBox::DoubleClickEdits(CRect row, CPoint point) const
{
    // Double clicks on the icon column or the button band leave renaming alone.
    return point.x >= row.left + kIconColumn && point.x < row.right - kButtonColumns;
}

void UserLightListBox::DrawRow(HDC dc, int index, const ListItem& item, CRect rect)
{
    DrawRowFill(dc, index, rect);
    DrawRowIcon(dc, index, item, rect);
    // The row being renamed draws no text, because the editor lies over it.
    if (index != m_editRow)
        DrawRowText(dc, item, { rect.left + kIconColumn, rect.top, rect.right - kButtonsRight - 3 * kButtonSize, rect.bottom },
            m_textColor);
    if (index == m_hotRow) {
        DrawRowButtons(dc, rect);
    } else if (item.check) {
        // The tick stands where the buttons show on the hot row, so the name keeps its room.
        const int x = rect.right - kButtonColumns / 2, y = rect.top + rect.Height() / 2;
        MRender::DrawLine(dc, { x - 6, y }, { x - 2, y + 4 }, kCheckColour, 2);
        MRender::DrawLine(dc, { x - 2, y + 4 }, { x + 6, y - 4 }, kCheckColour, 2);
    }
}

} // namespace ZKUI

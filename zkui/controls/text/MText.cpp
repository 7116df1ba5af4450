/*
 * Draws a label: an optional background fill, an optional icon at the left, then the title in the
 * remaining rectangle. Each setter stores its value and calls RepaintWithNewCache. A single-line
 * title that contains the mark goes through DrawMarkedLine; every other title is one DrawTextW
 * call.
 */
#include "zkui/controls/text/MText.h"

#include "zkui/core/PaintManager.h"
#include "zkui/render/MRender.h"

namespace ZKUI {

namespace {
constexpr ARGB kMarkShadow = 0xFE505050;
constexpr int kIconGap = 5;
} // namespace

// The enabled argument is ignored; the base always gets FALSE.
MText::MText(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL)
    : MControlFont(parent, id, rect, title, visible, FALSE)
{
}

const char* MText::GetClassNameW() const { return "ZKControl"; }

void MText::SetMultiLine(BOOL on)
{
    m_multiLine = on;
    RepaintWithNewCache();
}

void MText::EnableTextBack(BOOL on, ARGB colour)
{
    m_back = on;
    m_backColour = colour;
    RepaintWithNewCache();
}

void MText::SetMarkText(const std::string& mark, ARGB colour, BOOL shadow)
{
    m_mark = mark;
    m_markColour = colour;
    m_markShadow = shadow;
    RepaintWithNewCache();
}

void MText::SetTitleMarkText(const std::string& title, const std::string& mark)
{
    m_title = title;
    SetMarkText(mark, m_markColour, m_markShadow);
}

int MText::SetIconImage(const std::string& file)
{
    // Without a manager, or when loading fails, the old icon stays and 0 is returned.
    ImgResInfo* icon = m_manager ? m_manager->AddImgResInfo(file, 1) : nullptr;
    if (!icon)
        return 0;
    m_icon = icon;
    RepaintWithNewCache();
    return 1;
}

CRect MText::TextRect() const
{
    // An icon frame 16 pixels wide moves the text 21 pixels in.
    CRect rect = m_rect;
    if (m_icon)
        rect.left += m_icon->frameWidth + kIconGap;
    return rect;
}

int MText::GetVirtualHeight() { return MRender::GetTextBounds(GetDrawFont(), m_title, TextRect().Width()).cy; }

void MText::DrawMarkedLine(HDC dc, const CRect& rect, size_t markAt)
{
    const TextFont font = GetDrawFont();
    // Title "Speed 50%" with mark "50" gives markAt 6 and the pieces "Speed ", "50" and "%".
    const std::string parts[] = { m_title.substr(0, markAt), m_mark, m_title.substr(markAt + m_mark.size()) };
    int total = 0;
    int widths[3];
    for (int i = 0; i < 3; ++i)
        total += widths[i] = MRender::GetTextBounds(font, parts[i]).cx;
    // Alignment places the summed width as one block; each piece then starts where the previous
    // one ended.
    int x = MRender::GetOriginPoint(rect, total, rect.Height(), m_align, VAlignTop).x;
    for (int i = 0; i < 3; ++i) {
        const CRect part(x, rect.top, rect.right, rect.bottom);
        if (i == 1 && m_markShadow) {
            CRect shadow = part;
            shadow.OffsetRect(1, 1);
            // The shadow is drawn first, one pixel right and below, so the mark is drawn over it.
            MRender::DrawTextW(dc, shadow, parts[i], kMarkShadow, font, AlignLeft, m_vAlign, false);
        }
        MRender::DrawTextW(dc, part, parts[i], i == 1 ? m_markColour : m_textColor, font, AlignLeft, m_vAlign, false);
        x += widths[i];
    }
}

void MText::DrawControl(HDC& dc, CRect)
{
    if (m_back)
        MRender::DrawColor(dc, m_rect, m_backColour);
    if (m_icon && m_icon->image) {
        // A control 30 pixels high with a 16-pixel frame puts the icon 7 pixels below its top.
        const int top = m_rect.top + (m_rect.Height() - m_icon->frameHeight) / 2;
        MRender::DrawImage(dc, m_icon->image, CRect(m_rect.left, top, m_rect.left + m_icon->frameWidth, top + m_icon->frameHeight),
            0, 0, m_icon->frameWidth, m_icon->frameHeight);
    }
    const CRect text = TextRect();
    // An empty mark is excluded because find would match it at position 0.
    const size_t markAt = m_mark.empty() ? std::string::npos : m_title.find(m_mark);
    if (!m_multiLine && markAt != std::string::npos)
        DrawMarkedLine(dc, text, markAt);
    else
        MRender::DrawTextW(dc, text, m_title, m_textColor, GetDrawFont(), m_align, m_vAlign, m_multiLine);
}

} // namespace ZKUI

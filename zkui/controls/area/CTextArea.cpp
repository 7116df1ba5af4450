/*
 * Draws a CArea background, then the title over it, top-left aligned in the manager's font, with
 * the text drawn straight to the DC rather than into the background's cache.
 */
#include "zkui/controls/area/CTextArea.h"

#include "zkui/core/Manager.h"
#include "zkui/core/PaintManager.h"
#include "zkui/render/MRender.h"

namespace ZKUI {

namespace {
constexpr int kCaptionInset = 8;
} // namespace

CTextArea::CTextArea(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL)
    : CArea(parent, id, rect, visible), m_title(title)
{
}

const char* CTextArea::GetClassNameW() const { return "ZKControl"; }

void CTextArea::SetTitle(const std::string& title)
{
    m_title = title;
    UpdateControl(TRUE);
}

void CTextArea::DrawControl(HDC& dc, CRect clip)
{
    CArea::DrawControl(dc, clip);
    // A font width of zero or less falls back to 12.
    TextFont font { Manager::GetFontName(), Manager::GetFontWidth() > 0 ? Manager::GetFontWidth() : 12 };
    if (m_manager)
        font.face = m_manager->FindTempFont(font.face);
    CRect caption = m_rect;
    // The caption box is m_rect shrunk by 8 horizontally and by 4 vertically, keeping the text off
    // the panel's edges.
    caption.DeflateRect(kCaptionInset, kCaptionInset / 2);
    MRender::DrawTextW(dc, caption, m_title, m_textColor, font, AlignLeft, VAlignTop, false);
}

} // namespace ZKUI

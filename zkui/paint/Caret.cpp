/*
 * Holds the caret's state shared by the edit that places it, the blink timer that flips it and the
 * paint that draws it. Show and SetPos do nothing and return false until Create has run.
 */
#include "zkui/paint/Caret.h"

#include "zkui/render/MRender.h"

#include <algorithm>

namespace ZKUI {

void Caret::Create(Image bitmap, int width, int height)
{
    m_bitmap = std::move(bitmap);
    // Clamped to at least one pixel, so a zero or negative size still draws a visible bar.
    m_size = { std::max(1, width), std::max(1, height) };
    m_pos = {};
    m_owner = nullptr;
    m_exists = true;
    m_shown = false;
    m_visiblePhase = false;
}

// Resets every field to its default, dropping the bitmap and the owner.
void Caret::Destroy() { *this = Caret(); }

bool Caret::Show(bool show)
{
    if (!m_exists)
        return false;
    m_shown = show;
    m_visiblePhase = show;
    return true;
}

bool Caret::SetPos(MRichEdit* owner, CPoint point)
{
    if (!m_exists)
        return false;
    m_owner = owner;
    m_pos = point;
    m_visiblePhase = m_shown;
    return true;
}

bool Caret::Blink()
{
    // A hidden caret does not blink, so its timer tick asks for no repaint.
    if (!m_shown)
        return false;
    m_visiblePhase = !m_visiblePhase;
    return true;
}

CRect Caret::Rect() const { return { m_pos.x, m_pos.y, m_pos.x + m_size.cx, m_pos.y + m_size.cy }; }

void Caret::Draw(HDC dc) const
{
    if (!m_shown || !m_visiblePhase)
        return;
    const CRect rect = Rect();
    if (m_bitmap) {
        const CSize size = MRender::GetImageSize(m_bitmap);
        MRender::DrawImage(dc, m_bitmap, rect, 0, 0, size.cx, size.cy);
    } else {
        MRender::DrawColor(dc, rect, kSolidColour);
    }
}

} // namespace ZKUI

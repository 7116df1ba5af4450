#include "zkui/controls/keyboard/KeyboardCache.h"

#include "zkui/render/MRender.h"

#include <algorithm>

namespace ZKUI {

void KeyboardCache::Invalidate(const CRect& part)
{
    if (part.IsRectEmpty() || m_all)
        return;
    if (m_parts.size() >= kMaxParts) {
        m_all = true;
        m_parts.clear();
        return;
    }
    m_parts.push_back(part);
}

void KeyboardCache::RenderParts(HDC dc, HDC cache, const CRect& where, std::span<const CRect> parts,
    const Renderer& render)
{
    MRender::CopyFromDC(dc, where.TopLeft(), m_image, parts);
    MRender::ClipRects(cache, parts);
    render(cache, parts);
    MRender::RestoreClip(cache);
}

void KeyboardCache::Paint(HDC dc, const CRect& where, const CRect& clip, const Renderer& render)
{
    const int width = where.Width(), height = where.Height();
    if (width <= 0 || height <= 0)
        return;
    const double scale = MRender::GetDCScale(dc);
    if (!m_image || MRender::GetImageSize(m_image) != CSize(width, height) || MRender::GetScale(m_image) != scale) {
        m_image = MRender::CreateARGB32Bitmap(width, height, scale);
        m_all = true;
    }
    if (!m_image)
        return;
    CRect local = clip;
    local.OffsetRect(-where.left, -where.top);
    const CRect whole(0, 0, width, height);
    if (m_all || !m_parts.empty()) {
        HDC cache = MRender::CreateDC(m_image);
        if (m_all) {
            RenderParts(dc, cache, where, std::span(&whole, 1), render);
            m_all = false;
            m_parts.clear();
        } else {
            std::erase_if(m_parts, [&](const CRect& part) {
                CRect inside;
                inside.IntersectRect(part, whole);
                CRect shown;
                const bool ready = shown.IntersectRect(inside, local) && shown == inside;
                if (ready)
                    m_ready.push_back(inside);
                return inside.IsRectEmpty() || ready;
            });
            if (!m_ready.empty())
                RenderParts(dc, cache, where, m_ready, render);
            m_ready.clear();
        }
        MRender::FreeDC(cache);
    }
    CRect shown;
    if (!shown.IntersectRect(local, whole))
        return;
    CRect dest = shown;
    dest.OffsetRect(where.left, where.top);
    MRender::BitBlt(dc, dest, m_image, shown.left, shown.top);
}

} // namespace ZKUI

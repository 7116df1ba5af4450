/*
 * Lets the keyboard control repaint parts of itself cheaply. Paint first tries to copy the
 * window's pixels beneath the whole control into m_beneath; once they are kept, each paint draws
 * the requested parts over that copy, straight into the pixels when a PixelRenderer is given and
 * the surface allows it. Until then it keeps m_image, the control's rendered picture, renders
 * again only the stale parts that Invalidate recorded, and copies the clipped region to the
 * window.
 */
#include "zkui/controls/keyboard/KeyboardCache.h"

#include "zkui/render/MRender.h"

#include <algorithm>

namespace ZKUI {

void KeyboardCache::Invalidate(const CRect& part)
{
    // Empty parts add nothing, and once a whole render is due, single parts are no longer
    // recorded.
    if (part.IsRectEmpty() || m_all)
        return;
    // The 65th part turns the list into a single whole render.
    if (m_parts.size() >= kMaxParts) {
        m_all = true;
        m_parts.clear();
        return;
    }
    m_parts.push_back(part);
}

bool KeyboardCache::KeepsBeneath(CSize size, double scale) const
{
    return m_beneathKept && m_beneath && MRender::GetImageSize(m_beneath) == size && MRender::GetScale(m_beneath) == scale;
}

void KeyboardCache::KeepBeneath(HDC dc, const CRect& where)
{
    // A clip that leaves out any of the control means some pixels beneath were not freshly
    // painted, so nothing is kept yet.
    if (!MRender::ClipCovers(dc, where))
        return;
    const CRect whole(0, 0, where.Width(), where.Height());
    MRender::CopyFromDC(dc, where.TopLeft(), m_beneath, std::span(&whole, 1));
    m_beneathKept = true;
}

void KeyboardCache::RenderParts(HDC dc, CPoint origin, HDC cache, std::span<const CRect> parts, const Renderer& render)
{
    // The window's pixels beneath each part go into the picture first, because the renderer draws
    // over them.
    MRender::CopyFromDC(dc, origin, m_image, parts);
    MRender::ClipRects(cache, parts);
    render(cache, parts);
    MRender::RestoreClip(cache);
}

void KeyboardCache::TakeReadyParts(const CRect& whole, const CRect& clip)
{
    std::erase_if(m_parts, [&](const CRect& part) {
        CRect inside;
        inside.IntersectRect(part, whole);
        CRect shown;
        // A part is ready only when clip shows all of it that lies within the control. Example:
        // part (0, 0, 40, 20) under clip (0, 0, 30, 100) shows only (0, 0, 30, 20), so it waits
        // for a later paint.
        const bool ready = shown.IntersectRect(inside, clip) && shown == inside;
        if (ready && !inside.IsRectEmpty())
            m_ready.push_back(inside);
        // Parts that lie wholly outside the control are dropped.
        return inside.IsRectEmpty() || ready;
    });
}

void KeyboardCache::PaintFromBeneath(HDC dc, const CRect& where, const Renderer& render, const PixelRenderer& renderPixels)
{
    // While the pixels beneath are kept, the picture of the control is not: the parts
    // shown are drawn straight over a copy of what lies beneath them, which costs the same
    // as rendering into the cache but spares copying the cache into the window.
    m_all = false;
    // m_image is not used on this path, so its record of stale parts is dropped.
    m_parts.clear();
    MRender::ClipPartsWithin(dc, where, m_shown);
    if (m_shown.empty())
        return;
    CRect bounds;
    // bounds stays in window coordinates for the copy, while the parts move to control coordinates
    // for the renderers.
    for (CRect& part : m_shown) {
        bounds.UnionRect(bounds, part);
        part.OffsetRect(-where.left, -where.top);
    }
    if (std::optional<PixelCanvas> canvas = renderPixels ? PixelCanvas::Of(dc, where.TopLeft()) : std::nullopt;
        canvas && PixelCanvas::Takes(m_beneath)) {
        renderPixels(*canvas, m_shown, m_beneath);
        return;
    }
    MRender::BitBlt(dc, bounds, m_beneath, bounds.left - where.left, bounds.top - where.top);
    MRender::ClipRectAt(dc, where, where.TopLeft());
    render(dc, m_shown);
    MRender::RestoreClip(dc);
}

void KeyboardCache::Paint(HDC dc, const CRect& where, const CRect& clip, const Renderer& render,
    const PixelRenderer& renderPixels)
{
    const int width = where.Width(), height = where.Height();
    if (width <= 0 || height <= 0)
        return;
    const double scale = MRender::GetDCScale(dc);
    // A new size or scale needs a fresh m_beneath, and its contents do not count as kept until
    // taken again.
    if (!m_beneath || MRender::GetImageSize(m_beneath) != CSize(width, height) || MRender::GetScale(m_beneath) != scale) {
        m_beneath = MRender::CreateARGB32Bitmap(width, height, scale);
        BeneathChanged();
    }
    if (!m_beneath)
        return;
    if (!m_beneathKept)
        KeepBeneath(dc, where);
    if (m_beneathKept) {
        PaintFromBeneath(dc, where, render, renderPixels);
        return;
    }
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
        if (m_all) {
            // A whole render takes the entire control, whatever the clip shows.
            m_ready.assign(1, whole);
            m_all = false;
            m_parts.clear();
        } else {
            TakeReadyParts(whole, local);
        }
        if (!m_ready.empty()) {
            HDC cache = MRender::CreateDC(m_image);
            RenderParts(dc, where.TopLeft(), cache, m_ready, render);
            MRender::FreeDC(cache);
        }
        m_ready.clear();
    }
    CRect shown;
    // Only the part of the picture that lies within both the clip and the control is copied out.
    if (!shown.IntersectRect(local, whole))
        return;
    CRect dest = shown;
    dest.OffsetRect(where.left, where.top);
    MRender::BitBlt(dc, dest, m_image, shown.left, shown.top);
}

} // namespace ZKUI

#include "zkui/paint/WindowPainter.h"

#include "zkui/controls/base/MControl.h"
#include "zkui/paint/ControlTree.h"
#include "zkui/render/MRender.h"

#include <algorithm>

namespace ZKUI {

void WindowPainter::PaintBackground(HDC dc, CRect client) const
{
    if (m_backImage) {
        const CSize size = MRender::GetImageSize(m_backImage);
        if (m_backMode == BackModeNatural)
            MRender::DrawImage(dc, m_backImage, CRect(0, 0, size.cx, size.cy), 0, 0, size.cx, size.cy);
        else if (m_backMode == BackModeFrame)
            MRender::DrawImageFrame(dc, m_backImage, client, 0, 0, size.cx, size.cy, m_frameSize);
        return;
    }
    // Over the cleared frame, replacing the pixels is the same as blending and faster.
    // The border is its four edges, so that each pixel is filled once.
    CRect inner = client;
    inner.DeflateRect(1, 1);
    const ARGB border = ArgbFromColorRef(m_border, 0xFE);
    MRender::ReplaceRect(dc, CRect(client.left, client.top, client.right, inner.top), border);
    MRender::ReplaceRect(dc, CRect(client.left, inner.bottom, client.right, client.bottom), border);
    MRender::ReplaceRect(dc, CRect(client.left, inner.top, inner.left, inner.bottom), border);
    MRender::ReplaceRect(dc, CRect(inner.right, inner.top, client.right, inner.bottom), border);
    MRender::ReplaceRect(dc, inner, ArgbFromColorRef(m_fill, 0xFE));
}

namespace {

bool MeetsAny(const CRect& rect, std::span<const CRect> parts)
{
    for (const CRect& part : parts)
        if (CRect overlap; overlap.IntersectRect(part, rect))
            return true;
    return false;
}

bool Contains(const CRect& outer, const CRect& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

} // namespace

void WindowPainter::SplitByKeepers(std::span<const CRect> update, double scale, ControlTree& tree) const
{
    m_keeperAt.assign(update.size(), kNoKeeper);
    size_t position = 0;
    tree.ForEachInPaintOrder([&](MControl* control) {
        const CRect rect = control->GetRect();
        for (size_t i = 0; i < update.size(); ++i)
            if (control->IsVisible() && Contains(rect, update[i]) && control->KeepsPixelsBeneath(update[i], scale))
                m_keeperAt[i] = position;
        ++position;
    });
    m_open.clear();
    m_kept.clear();
    m_firstKeeper = kNoKeeper;
    for (size_t i = 0; i < update.size(); ++i) {
        (m_keeperAt[i] == kNoKeeper ? m_open : m_kept).push_back(update[i]);
        m_firstKeeper = std::min(m_firstKeeper, m_keeperAt[i]);
    }
}

void WindowPainter::PaintParts(HDC dc, CRect client, std::span<const CRect> parts, std::optional<size_t> keeper,
    ControlTree& tree) const
{
    CRect bounds;
    for (const CRect& part : parts)
        bounds.UnionRect(bounds, part);
    MRender::ClipRects(dc, parts);
    if (!keeper) {
        // Every frame starts from transparent pixels, as a fresh bitmap would; the
        // background colours cover all of them anyway.
        if (m_backImage)
            MRender::ReplaceRect(dc, bounds, 0);
        PaintBackground(dc, client);
    }
    // A control between the parts has nothing to paint; one that meets a part paints
    // within their bounds, and the clip keeps it to the parts.
    const size_t from = keeper.value_or(0);
    size_t position = 0;
    tree.ForEachInPaintOrder([&](MControl* control) {
        if (position++ >= from && MeetsAny(control->GetRect(), parts))
            control->Draw(dc, bounds);
    });
    MRender::RestoreClip(dc);
}

void WindowPainter::Paint(const Image& target, CRect client, std::span<const CRect> update, ControlTree& tree,
    const std::function<void(HDC)>& above) const
{
    if (m_layered)
        update = std::span(&client, 1);
    CRect bounds;
    for (const CRect& part : update)
        bounds.UnionRect(bounds, part);
    if (bounds.IsRectEmpty())
        return;
    HDC dc = MRender::CreateDC(target);
    if (!dc)
        return;
    // Where a control keeps what lies beneath it, nothing beneath it is painted: a music
    // frame changing forty keys costs the keys, not the window's layers under them.
    SplitByKeepers(update, MRender::GetDCScale(dc), tree);
    if (!m_open.empty())
        PaintParts(dc, client, m_open, std::nullopt, tree);
    if (!m_kept.empty())
        PaintParts(dc, client, m_kept, m_firstKeeper, tree);
    if (m_layered) {
        MRender::FreeDC(dc);
        MRender::RepairLayeredAlpha(target, client);
        dc = above ? MRender::CreateDC(target) : nullptr;
        if (dc)
            MRender::ClipRect(dc, client);
    } else if (above) {
        // A clip of many parts costs about as much as painting a small key; a frame
        // with nothing above the controls spares it.
        MRender::ClipRects(dc, update);
    }
    if (dc && above)
        above(dc);
    MRender::FreeDC(dc);
}

} // namespace ZKUI

#include "zkui/paint/WindowPainter.h"

#include "zkui/controls/base/MControl.h"
#include "zkui/paint/ControlTree.h"
#include "zkui/render/MRender.h"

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
    MRender::ClipRects(dc, update);
    // Every frame starts from transparent pixels, as a fresh bitmap would; the
    // background colours cover all of them anyway.
    if (m_backImage)
        MRender::ReplaceRect(dc, bounds, 0);
    PaintBackground(dc, client);
    // A control between the parts has nothing to paint; one that meets a part paints
    // within their bounds, and the clip keeps it to the parts.
    const auto draw = [&](MControl* control) {
        for (const CRect& part : update) {
            if (CRect overlap; overlap.IntersectRect(part, control->GetRect())) {
                control->Draw(dc, bounds);
                return;
            }
        }
    };
    {
        std::lock_guard lock(tree.AreaLock());
        for (MControl* area : tree.Areas())
            draw(area);
    }
    {
        std::lock_guard lock(tree.ControlLock());
        for (MControl* control : tree.Controls())
            draw(control);
    }
    if (m_layered) {
        MRender::FreeDC(dc);
        MRender::RepairLayeredAlpha(target, client);
        dc = MRender::CreateDC(target);
        MRender::ClipRect(dc, client);
    }
    if (above)
        above(dc);
    MRender::FreeDC(dc);
}

} // namespace ZKUI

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

void WindowPainter::Paint(const Image& target, CRect client, CRect update, ControlTree& tree,
    const std::function<void(HDC)>& above) const
{
    if (m_layered)
        update = client;
    HDC dc = MRender::CreateDC(target);
    if (!dc)
        return;
    MRender::ClipRect(dc, update);
    // Every frame starts from transparent pixels, as a fresh bitmap would; the
    // background colours cover all of them anyway.
    if (m_backImage)
        MRender::ReplaceRect(dc, update, 0);
    PaintBackground(dc, client);
    const CRect clip = m_layered ? client : update;
    {
        std::lock_guard lock(tree.AreaLock());
        for (MControl* area : tree.Areas())
            area->Draw(dc, clip);
    }
    {
        std::lock_guard lock(tree.ControlLock());
        for (MControl* control : tree.Controls())
            control->Draw(dc, clip);
    }
    if (m_layered) {
        MRender::FreeDC(dc);
        MRender::RepairLayeredAlpha(target, update);
        dc = MRender::CreateDC(target);
        MRender::ClipRect(dc, update);
    }
    if (above)
        above(dc);
    MRender::FreeDC(dc);
}

} // namespace ZKUI

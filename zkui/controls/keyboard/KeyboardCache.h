#pragma once

#include "zkui/render/PixelCanvas.h"
#include "zkui/render/RenderTypes.h"

#include <functional>
#include <span>
#include <vector>

namespace ZKUI {

// The window's pixels beneath the keyboard control, kept from a paint that showed all of
// them: the control then draws the parts a paint asks for over a copy of them, and the
// window need not paint what lies under the keyboard there (a music frame changing a few
// dozen keys costs those keys). Until they are kept, the control's picture of itself is
// kept instead; a hover over the next key only changes two key rectangles, so its stale
// parts are tracked one by one and only those are rendered again.
class KeyboardCache {
public:
    // Draws the control's look into parts (control coordinates) of a surface that
    // already holds the window's pixels under them, is clipped to them and has its
    // origin at the control's top-left corner.
    using Renderer = std::function<void(HDC cache, std::span<const CRect> parts)>;
    // The same look written straight into the parts' pixels (canvas origin at the
    // control's top-left corner); beneath holds the window's pixels under the control,
    // which the renderer lays wherever its look lets them through.
    using PixelRenderer = std::function<void(PixelCanvas& canvas, std::span<const CRect> parts, const Image& beneath)>;

    void InvalidateAll() { m_all = true; }
    // What lies beneath the control changed (or it moved): the kept pixels are stale and
    // the next paint must show the window's own beneath all of the control.
    void BeneathChanged()
    {
        m_all = true;
        m_beneathKept = false;
    }
    // A part in control coordinates. Past kMaxParts the whole picture is rendered
    // instead: one pass over it costs less than as many small ones.
    void Invalidate(const CRect& part);
    bool RendersWhole() const { return m_all; }
    // Whether a paint of a control of size at scale can draw every pixel it covers
    // from what is kept, with nothing painted beneath it first.
    bool KeepsBeneath(CSize size, double scale) const;

    static constexpr size_t kMaxParts = 64;

    // Draws the control into what dc's clip shows of where (the control's rectangle in
    // the window). Without kept pixels beneath, it brings the picture's stale parts up to
    // date and copies what clip shows of it; a part that lies partly outside clip waits
    // for a paint that covers it, because the pixels under it are not fresh. Over kept
    // pixels, renderPixels (when given) draws instead of render wherever dc lets the
    // pixels be written straight.
    void Paint(HDC dc, const CRect& where, const CRect& clip, const Renderer& render,
        const PixelRenderer& renderPixels = {});

private:
    // Takes the window's pixels beneath all of the control, when dc was painted under
    // all of it.
    void KeepBeneath(HDC dc, const CRect& where);
    void PaintFromBeneath(HDC dc, const CRect& where, const Renderer& render, const PixelRenderer& renderPixels);
    // The parts in one pass: a clip of all of them, so a frame that changes forty keys
    // costs forty keys' pixels but one pass's calls. The pixels under them come from dc
    // at origin.
    void RenderParts(HDC dc, CPoint origin, HDC cache, std::span<const CRect> parts, const Renderer& render);
    // The stale parts within the control that clip shows whole.
    void TakeReadyParts(const CRect& whole, const CRect& clip);

    Image m_image;
    Image m_beneath;
    bool m_all = true;
    bool m_beneathKept = false;
    std::vector<CRect> m_parts;
    std::vector<CRect> m_ready; // kept to spare an allocation per paint
    std::vector<CRect> m_shown; // the same
};

} // namespace ZKUI

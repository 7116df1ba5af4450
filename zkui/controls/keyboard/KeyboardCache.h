#pragma once

#include "zkui/render/RenderTypes.h"

#include <functional>
#include <span>
#include <vector>

namespace ZKUI {

// The keyboard control's picture of itself, kept between paints, and the window's
// pixels beneath it. A hover over the next key only changes two key rectangles and a
// music frame a few dozen, so stale parts are tracked one by one and only those are
// rendered again, over the kept pixels beneath: the window need not paint what lies
// under the keyboard for them. Anything else re-renders the whole picture.
class KeyboardCache {
public:
    // Draws the control's look into parts (control coordinates) of the cache, which
    // already holds the window's pixels under them and is clipped to them.
    using Renderer = std::function<void(HDC cache, std::span<const CRect> parts)>;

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

    // Brings the stale parts up to date and copies what clip shows of the cache into dc
    // at where (the control's rectangle in the window). Without kept pixels beneath, a
    // part that lies partly outside clip waits for a paint that covers it, because the
    // pixels under it are not fresh.
    void Paint(HDC dc, const CRect& where, const CRect& clip, const Renderer& render);

private:
    // Takes the window's pixels beneath all of the control, when dc was painted under
    // all of it.
    void KeepBeneath(HDC dc, const CRect& where);
    // The parts in one pass: a clip of all of them, so a frame that changes forty keys
    // costs forty keys' pixels but one pass's calls. beneath: where the pixels under
    // the parts come from.
    void RenderParts(HDC beneath, CPoint origin, HDC cache, std::span<const CRect> parts, const Renderer& render);
    // Stale parts that lie within the control; clip decides which may render without
    // kept pixels beneath.
    void TakeReadyParts(const CRect& whole, const CRect& clip);

    Image m_image;
    Image m_beneath;
    bool m_all = true;
    bool m_beneathKept = false;
    std::vector<CRect> m_parts;
    std::vector<CRect> m_ready; // kept to spare an allocation per paint
};

} // namespace ZKUI

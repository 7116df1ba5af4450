#pragma once

#include "zkui/render/RenderTypes.h"

#include <functional>
#include <span>
#include <vector>

namespace ZKUI {

// The keyboard control's picture of itself, kept between paints. A hover over the
// next key only changes two key rectangles, so stale parts are tracked one by one and
// only those are rendered again; anything else re-renders the whole picture.
class KeyboardCache {
public:
    // Draws the control's look into parts (control coordinates) of the cache, which
    // already holds the window's pixels under them and is clipped to them.
    using Renderer = std::function<void(HDC cache, std::span<const CRect> parts)>;

    void InvalidateAll() { m_all = true; }
    // A part in control coordinates. Past kMaxParts the whole picture is rendered
    // instead: one pass over it costs less than as many small ones.
    void Invalidate(const CRect& part);
    bool RendersWhole() const { return m_all; }

    static constexpr size_t kMaxParts = 64;

    // Brings the stale parts up to date and copies what clip shows of the cache into dc
    // at where (the control's rectangle in the window). A part that lies partly outside
    // clip waits for a paint that covers it, because the pixels under it are not fresh.
    void Paint(HDC dc, const CRect& where, const CRect& clip, const Renderer& render);

private:
    // The parts in one pass: a clip of all of them, so a frame that changes forty keys
    // costs forty keys' pixels but one pass's calls.
    void RenderParts(HDC dc, HDC cache, const CRect& where, std::span<const CRect> parts, const Renderer& render);

    Image m_image;
    bool m_all = true;
    std::vector<CRect> m_parts;
    std::vector<CRect> m_ready; // kept to spare an allocation per paint
};

} // namespace ZKUI

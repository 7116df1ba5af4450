/*
 * Paints one part of the colour display over colours known in advance. Each key's clipped
 * rectangle gets the picture laid over that key's colour, mixed once with the back fill. The gaps
 * between keys, found band by band, get the picture over the fill alone. The member vectors are
 * reused from call to call.
 */
#include "zkui/controls/keyboard/KeyColourPainter.h"

#include <algorithm>

namespace ZKUI {

bool KeyColourPainter::Paint(PixelCanvas& canvas, const CRect& part, ARGB fill, const Image& picture,
    std::span<const Key> keys)
{
    // m_inside holds one entry per key, empty ones included, so that m_inside[i] stays paired with
    // keys[i].
    m_inside.clear();
    for (const Key& key : keys) {
        CRect inside;
        inside.IntersectRect(key.rect, part);
        // Each key is checked against every earlier one, and any overlap returns before a single
        // pixel is written.
        for (const CRect& earlier : m_inside)
            if (CRect both; both.IntersectRect(inside, earlier))
                return false;
        m_inside.push_back(inside);
    }
    // Each key's colour is mixed with the fill once here, not once per pixel.
    const uint32_t below = PixelCanvas::PremultipliedAsCairo(fill);
    for (size_t i = 0; i < keys.size(); ++i)
        if (!m_inside[i].IsRectEmpty())
            canvas.PaintImageOver(m_inside[i], picture, m_inside[i].TopLeft(), PixelCanvas::Blended(keys[i].colour, below));
    // Between the keys: bands in which every key spans the whole height, and the gaps
    // between the keys across each band.
    m_edges.assign({ part.top, part.bottom });
    // Every key's top and bottom become edges, so any key that meets a band spans its full height.
    // Example: part rows 0 to 100 with one key in rows 10 to 30 give bands 0 to 10, 10 to 30 and
    // 30 to 100, and only the middle band holds the key.
    for (const CRect& inside : m_inside) {
        if (!inside.IsRectEmpty()) {
            m_edges.push_back(inside.top);
            m_edges.push_back(inside.bottom);
        }
    }
    std::sort(m_edges.begin(), m_edges.end());
    m_edges.erase(std::unique(m_edges.begin(), m_edges.end()), m_edges.end());
    for (size_t band = 0; band + 1 < m_edges.size(); ++band) {
        const int top = m_edges[band], bottom = m_edges[band + 1];
        m_across.clear();
        for (const CRect& inside : m_inside)
            if (!inside.IsRectEmpty() && inside.top <= top && inside.bottom >= bottom)
                m_across.push_back(inside);
        // With the keys sorted by left edge, the gaps are walked from left to right, and the
        // running left jumps past each key.
        std::sort(m_across.begin(), m_across.end(), [](const CRect& a, const CRect& b) { return a.left < b.left; });
        int left = part.left;
        for (const CRect& inside : m_across) {
            if (inside.left > left)
                canvas.PaintImageOver(CRect(left, top, inside.left, bottom), picture, CPoint(left, top), below);
            left = std::max<int>(left, inside.right);
        }
        if (left < part.right)
            canvas.PaintImageOver(CRect(left, top, part.right, bottom), picture, CPoint(left, top), below);
    }
    return true;
}

} // namespace ZKUI

#pragma once

#include "zkui/render/PixelCanvas.h"
#include "zkui/render/RenderTypes.h"

#include <span>
#include <vector>

namespace ZKUI {

// The colour display's keys where the keyboard's opaque back fill lies under them: there
// every pixel beneath the picture is one colour per key (the key's over the fill) or the
// fill itself between keys, so the picture is laid over a known colour region by region.
// A music frame's key then costs a table lookup a pixel.
class KeyColourPainter {
public:
    struct Key {
        CRect rect;
        ARGB colour = 0;
    };

    // Paints part (control coordinates, within the back fill) with the keys that meet
    // it, in the keyboard's order, and the picture over them. False, with nothing
    // painted, when two of those keys overlap within the part: the caller then paints it
    // the general way.
    bool Paint(PixelCanvas& canvas, const CRect& part, ARGB fill, const Image& picture, std::span<const Key> keys);

private:
    std::vector<CRect> m_inside; // kept to spare allocations per frame
    std::vector<int> m_edges;
    std::vector<CRect> m_across;
};

} // namespace ZKUI

#pragma once

#include "zkui/paint/BackMode.h"
#include "zkui/render/RenderTypes.h"

#include <functional>
#include <span>

namespace ZKUI {

class ControlTree;

// Paints a whole frame of the window into one ARGB32 surface: background, areas and
// controls, then what sits above them (the overlay).
class WindowPainter {
public:
    void SetBackImage(Image image) { m_backImage = std::move(image); }
    bool HasBackImage() const { return m_backImage != nullptr; }
    void SetBackMode(int mode, int frameSize) { m_backMode = mode, m_frameSize = frameSize; }
    void SetBackColor(COLORREF fill, COLORREF border) { m_fill = fill, m_border = border; }
    void SetLayered(bool layered) { m_layered = layered; }
    bool IsLayered() const { return m_layered; }

    // Paints the update rectangles of target (client coordinates, logical pixels) and
    // nothing between them; the device scale of target decides the resolution. above
    // draws over the controls.
    void Paint(const Image& target, CRect client, std::span<const CRect> update, ControlTree& tree,
        const std::function<void(HDC)>& above) const;

private:
    void PaintBackground(HDC dc, CRect client) const;

    Image m_backImage;
    int m_backMode = BackModeNatural;
    int m_frameSize = 4;
    COLORREF m_fill = 0x050505;
    COLORREF m_border = 0x575757;
    bool m_layered = false;
};

} // namespace ZKUI

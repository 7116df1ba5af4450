#pragma once

#include "zkui/paint/BackMode.h"
#include "zkui/render/RenderTypes.h"

#include <functional>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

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
    // nothing between them; the device scale of target decides the resolution. above,
    // when there is anything above the controls, draws it over them.
    void Paint(const Image& target, CRect client, std::span<const CRect> update, ControlTree& tree,
        const std::function<void(HDC)>& above) const;

private:
    static constexpr size_t kNoKeeper = SIZE_MAX;

    void PaintBackground(HDC dc, CRect client) const;
    // Sorts the update into parts some control paints whole from the pixels it kept
    // beneath it, and the rest (open); a kept part's topmost keeper counts.
    void SplitByKeepers(std::span<const CRect> update, double scale, ControlTree& tree) const;
    // Without a keeper: the background and every control meeting the parts. With one:
    // the keeper (its position in paint order) and the controls above it.
    void PaintParts(HDC dc, CRect client, std::span<const CRect> parts, std::optional<size_t> keeper,
        ControlTree& tree) const;

    Image m_backImage;
    int m_backMode = BackModeNatural;
    int m_frameSize = 4;
    COLORREF m_fill = 0x050505;
    COLORREF m_border = 0x575757;
    bool m_layered = false;
    // Per paint; kept to spare the allocations.
    mutable std::vector<size_t> m_keeperAt;
    mutable std::vector<CRect> m_open;
    mutable std::vector<CRect> m_kept;
    mutable size_t m_firstKeeper = kNoKeeper;
};

} // namespace ZKUI

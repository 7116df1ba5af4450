#include "zkui/controls/colour/CirclePalette.h"

#include <algorithm>
#include <cmath>

namespace ZKUI {
namespace {
constexpr const char* kWheelImage = "img_palette_wheel.png";
// The rim's outer pixel is partly clear; a pick stays just inside it.
constexpr int kRimInset = 2;
} // namespace

CirclePalette::CirclePalette(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible,
    BOOL enabled)
    : PicturePalette(parent, id, rect, title, visible, enabled)
{
    // The base placed the ring before this class's home point was in force.
    PlaceThumbHome();
}

const char* CirclePalette::GetClassNameW() const { return "CirclePalette"; }

void CirclePalette::InitControl(PaintManager* manager)
{
    PicturePalette::InitControl(manager);
    SetImage(kWheelImage, 1);
}

int CirclePalette::GetRadius() const { return std::max(0, std::min(m_rect.Width(), m_rect.Height()) / 2 - kRimInset); }

CPoint CirclePalette::KeepOnPicture(CPoint point) const
{
    const int radius = GetRadius();
    const int distance = GetDistanse(point);
    if (distance <= radius)
        return point;
    const CPoint centre = m_rect.CenterPoint();
    const double scale = static_cast<double>(radius) / std::hypot(point.x - centre.x, point.y - centre.y);
    return { centre.x + static_cast<int>(std::lround((point.x - centre.x) * scale)),
        centre.y + static_cast<int>(std::lround((point.y - centre.y) * scale)) };
}

} // namespace ZKUI

#include "platform/ui/UpdateRegion.h"

#include "platform/ui/RectMath.h"

#include <algorithm>

namespace Platform::Ui {

void UpdateRegion::Add(const RECT& rect)
{
    if (Ui::IsEmpty(rect))
        return;
    RECT merged = rect;
    // A union can reach parts that the rectangle itself did not; merge until none
    // overlaps, so that no pixel is painted twice in one paint.
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = m_parts.begin(); it != m_parts.end(); ++it) {
            if (!Ui::IsEmpty(Intersect(*it, merged))) {
                merged = Union(*it, merged);
                m_parts.erase(it);
                grew = true;
                break;
            }
        }
    }
    m_parts.push_back(merged);
    if (m_parts.size() > kMaxParts)
        m_parts.assign(1, Bounds());
}

RECT UpdateRegion::Bounds() const
{
    RECT bounds {};
    for (const RECT& part : m_parts)
        bounds = Union(bounds, part);
    return bounds;
}

std::vector<RECT> UpdateRegion::PartsWithin(const RECT& client) const
{
    std::vector<RECT> parts;
    parts.reserve(m_parts.size());
    for (const RECT& part : m_parts)
        if (const RECT inside = Intersect(part, client); !Ui::IsEmpty(inside))
            parts.push_back(inside);
    return parts;
}

} // namespace Platform::Ui

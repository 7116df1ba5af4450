#pragma once

#include "platform/ui/Types.h"

#include <cstddef>
#include <vector>

namespace Platform::Ui {

// A window's update as a few rectangles, so that changes far apart repaint and reach
// the screen on their own instead of with everything between them. Overlapping
// rectangles merge; past kMaxParts all of them merge into their bounding box, where one
// pass costs less than as many small ones.
class UpdateRegion {
public:
    static constexpr size_t kMaxParts = 64;

    void Add(const RECT& rect);
    void Clear() { m_parts.clear(); }
    bool IsEmpty() const { return m_parts.empty(); }
    RECT Bounds() const;
    // The parts clipped to client, none of them empty.
    std::vector<RECT> PartsWithin(const RECT& client) const;

private:
    std::vector<RECT> m_parts;
};

} // namespace Platform::Ui

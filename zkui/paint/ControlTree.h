#pragma once

#include "zkui/core/ZKTypes.h"

#include <functional>
#include <mutex>
#include <vector>

namespace ZKUI {

class MControl;

// The window's top-level areas and controls, each list under its own lock because the
// animation tick walks them on the timer thread. The tree owns what it holds.
class ControlTree {
public:
    ControlTree() = default;
    ~ControlTree();
    ControlTree(const ControlTree&) = delete;
    ControlTree& operator=(const ControlTree&) = delete;

    void Add(MControl* control, bool area);
    // Takes control out of whichever list holds it; false when neither does.
    bool Detach(MControl* control);
    // Depth first: each top-level control, then its children; then the areas.
    MControl* Find(UINT id);
    std::vector<MControl*> Controls() const;
    std::vector<MControl*> Areas() const;
    // Areas, then controls: the order they are painted in. Each list is walked under
    // its lock without a copy, so visit must not add or remove controls.
    void ForEachInPaintOrder(const std::function<void(MControl*)>& visit) const;
    // Empties a list and hands back what it held.
    std::vector<MControl*> TakeControls();
    std::vector<MControl*> TakeAreas();

    std::recursive_mutex& ControlLock() const { return m_controlLock; }
    std::recursive_mutex& AreaLock() const { return m_areaLock; }

private:
    mutable std::recursive_mutex m_areaLock;
    std::vector<MControl*> m_areas;
    mutable std::recursive_mutex m_controlLock;
    std::vector<MControl*> m_controls;
};

} // namespace ZKUI

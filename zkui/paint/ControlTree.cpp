/*
 * Holds the window's top-level areas and controls in two vectors, each guarded by its own
 * recursive mutex, and deletes both at destruction. Readers get copies, while ForEachInPaintOrder
 * and Find walk the vectors in place under the lock. Recursive locks let a caller that holds
 * ControlLock() still call Controls().
 */
#include "zkui/paint/ControlTree.h"

#include "zkui/controls/base/MControl.h"

#include <algorithm>
#include <utility>

namespace ZKUI {

ControlTree::~ControlTree()
{
    // Taking empties each list under its lock first, so the deletes run with no lock held.
    for (MControl* area : TakeAreas())
        delete area;
    for (MControl* control : TakeControls())
        delete control;
}

void ControlTree::Add(MControl* control, bool area)
{
    std::lock_guard lock(area ? m_areaLock : m_controlLock);
    (area ? m_areas : m_controls).push_back(control);
}

bool ControlTree::Detach(MControl* control)
{
    // Controls are searched before areas, each list under only its own lock.
    for (auto* list : { &m_controls, &m_areas }) {
        std::lock_guard lock(list == &m_controls ? m_controlLock : m_areaLock);
        if (const auto at = std::find(list->begin(), list->end(), control); at != list->end()) {
            list->erase(at);
            return true;
        }
    }
    return false;
}

MControl* ControlTree::Find(UINT id)
{
    for (auto* list : { &m_controls, &m_areas }) {
        std::lock_guard lock(list == &m_controls ? m_controlLock : m_areaLock);
        for (MControl* control : *list) {
            if (control->GetControlID() == id)
                return control;
            // When the control's own id misses, the control is asked for a match among its own
            // controls before the next sibling is tried.
            if (MControl* found = control->GetControl(id))
                return found;
        }
    }
    return nullptr;
}

std::vector<MControl*> ControlTree::Controls() const
{
    std::lock_guard lock(m_controlLock);
    return m_controls;
}

std::vector<MControl*> ControlTree::Areas() const
{
    std::lock_guard lock(m_areaLock);
    return m_areas;
}

void ControlTree::ForEachInPaintOrder(const std::function<void(MControl*)>& visit) const
{
    {
        std::lock_guard lock(m_areaLock);
        for (MControl* area : m_areas)
            visit(area);
    }
    // The area lock is released before the control lock is taken, so the two are never held
    // together here.
    std::lock_guard lock(m_controlLock);
    for (MControl* control : m_controls)
        visit(control);
}

std::vector<MControl*> ControlTree::TakeControls()
{
    std::lock_guard lock(m_controlLock);
    return std::exchange(m_controls, {});
}

std::vector<MControl*> ControlTree::TakeAreas()
{
    std::lock_guard lock(m_areaLock);
    return std::exchange(m_areas, {});
}

} // namespace ZKUI

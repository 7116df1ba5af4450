/*
 * Keeps each window record keyed by handle, plus the creation order, the stacking of top-level
 * windows and the registered classes, and answers questions that walk parent links. Insert and
 * Erase change the map and both order lists under m_mutex, so Contains can run from any thread.
 * Find, the walks and WindowAt take no lock and belong to the UI thread. Child windows never join
 * the z-order; WindowAt searches the z-order first, then descends into children.
 */
#include "platform/ui/WindowTable.h"

#include "platform/ui/RectMath.h"

#include <algorithm>

namespace Platform::Ui {

// Takes no lock, so only the UI thread may call it; a null handle never matches.
WindowRecord* WindowTable::Find(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    auto it = m_windows.find(hwnd);
    return it == m_windows.end() ? nullptr : it->second.get();
}

bool WindowTable::Contains(HWND hwnd) const
{
    if (!hwnd)
        return false;
    std::lock_guard lock(m_mutex);
    return m_windows.contains(hwnd);
}

// Handles come from a counter that starts at 0x10000 and only grows, so a destroyed window's
// handle is not handed out again; the counter is not locked.
HWND WindowTable::NewHandle() { return reinterpret_cast<HWND>(m_nextHandle++); }

void WindowTable::Insert(std::unique_ptr<WindowRecord> record)
{
    const HWND handle = record->handle;
    const bool child = (record->style & WS_CHILD) != 0;
    std::lock_guard lock(m_mutex);
    m_windows.emplace(handle, std::move(record));
    m_creationOrder.push_back(handle);
    // A new top-level window goes to the very front, above topmost windows too, until Raise places
    // it again.
    if (!child)
        m_zOrder.insert(m_zOrder.begin(), handle);
}

std::unique_ptr<WindowRecord> WindowTable::Erase(HWND hwnd)
{
    std::lock_guard lock(m_mutex);
    auto it = m_windows.find(hwnd);
    if (it == m_windows.end())
        return nullptr;
    // The record moves to the caller, so it outlives its table entry.
    std::unique_ptr<WindowRecord> gone = std::move(it->second);
    m_windows.erase(it);
    std::erase(m_creationOrder, hwnd);
    std::erase(m_zOrder, hwnd);
    return gone;
}

std::vector<HWND> WindowTable::ChildrenOf(HWND hwnd) const
{
    std::vector<HWND> children;
    // Creation order keeps siblings bottom to top; at() relies on Insert and Erase keeping this
    // list and the map in step.
    for (HWND candidate : m_creationOrder) {
        const WindowRecord& record = *m_windows.at(candidate);
        if ((record.style & WS_CHILD) && record.parent == hwnd)
            children.push_back(candidate);
    }
    return children;
}

std::vector<HWND> WindowTable::OwnedBy(HWND hwnd) const
{
    std::vector<HWND> owned;
    for (HWND candidate : m_creationOrder) {
        const WindowRecord& record = *m_windows.at(candidate);
        if (!(record.style & WS_CHILD) && record.owner == hwnd)
            owned.push_back(candidate);
    }
    return owned;
}

bool WindowTable::RegisterClass(const WindowClass& windowClass)
{
    if (windowClass.name.empty() || !windowClass.proc || m_classes.contains(windowClass.name))
        return false;
    m_classes.emplace(windowClass.name, windowClass);
    return true;
}

const WindowClass* WindowTable::FindClass(const std::string& name) const
{
    auto it = m_classes.find(name);
    return it == m_classes.end() ? nullptr : &it->second;
}

// Adds each ancestor's origin. A child at {5,5,25,15} in a top-level window at left 100, top 40
// gives {105,45,125,55}. A missing parent stops the walk with the offsets summed so far.
RECT WindowTable::ScreenRect(const WindowRecord& record)
{
    RECT rect = record.rect;
    const WindowRecord* current = &record;
    while ((current->style & WS_CHILD) && current->parent) {
        const WindowRecord* parent = Find(current->parent);
        if (!parent)
            break;
        rect = Offset(rect, parent->rect.left, parent->rect.top);
        current = parent;
    }
    return rect;
}

HWND WindowTable::TopLevelOf(HWND hwnd)
{
    WindowRecord* record = Find(hwnd);
    while (record && (record->style & WS_CHILD) && record->parent) {
        WindowRecord* parent = Find(record->parent);
        if (!parent)
            break;
        record = parent;
    }
    return record ? record->handle : nullptr;
}

bool WindowTable::IsVisibleTree(HWND hwnd)
{
    // Any hidden or minimised window on the way up gives false, and so does a chain that breaks
    // before reaching a top-level window.
    for (WindowRecord* record = Find(hwnd); record; record = (record->style & WS_CHILD) ? Find(record->parent) : nullptr) {
        if (!(record->style & WS_VISIBLE) || (record->style & WS_MINIMIZE))
            return false;
        if (!(record->style & WS_CHILD))
            return true;
    }
    return false;
}

bool WindowTable::IsEnabledTree(HWND hwnd)
{
    for (WindowRecord* record = Find(hwnd); record; record = (record->style & WS_CHILD) ? Find(record->parent) : nullptr)
        if (record->style & WS_DISABLED)
            return false;
    // A missing parent ends the walk as enabled; only an unknown hwnd gives false.
    return Find(hwnd) != nullptr;
}

HWND WindowTable::WindowAt(POINT screen, HWND within)
{
    auto containing = [&](HWND hwnd) {
        WindowRecord* record = Find(hwnd);
        return record && !(record->exStyle & WS_EX_TRANSPARENT) && IsVisibleTree(hwnd)
            && Platform::Ui::Contains(ScreenRect(*record), screen);
    };
    HWND found = nullptr;
    if (within) {
        // With within set, the z-order is not consulted; only that window and its descendants can
        // be hit.
        found = containing(within) ? within : nullptr;
    } else {
        for (HWND top : m_zOrder)
            if (containing(top)) {
                found = top;
                break;
            }
    }
    // Descend into child windows; among siblings the one created last is on top.
    for (bool descended = true; found && descended;) {
        descended = false;
        const std::vector<HWND> children = ChildrenOf(found);
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (containing(*it)) {
                found = *it;
                descended = true;
                break;
            }
    }
    return found;
}

void WindowTable::Raise(HWND hwnd)
{
    WindowRecord* record = Find(hwnd);
    if (!record || (record->style & WS_CHILD))
        return;
    std::lock_guard lock(m_mutex);
    std::erase(m_zOrder, hwnd);
    auto position = m_zOrder.begin();
    // A topmost window goes to the front; any other goes just below the run of topmost windows.
    // Raising B in [T1, T2, A, B], with T1 and T2 topmost, gives [T1, T2, B, A].
    if (!(record->exStyle & WS_EX_TOPMOST))
        while (position != m_zOrder.end() && (m_windows.at(*position)->exStyle & WS_EX_TOPMOST))
            ++position;
    m_zOrder.insert(position, hwnd);
}

void WindowTable::Lower(HWND hwnd)
{
    std::lock_guard lock(m_mutex);
    // Only a window already in the z-order moves, to the very bottom, which for a topmost window
    // means below non-topmost ones.
    if (std::erase(m_zOrder, hwnd))
        m_zOrder.push_back(hwnd);
}

} // namespace Platform::Ui

/*
 * Keeps a list of (control, key) entries, each holding a window-timer id, and starts or stops the
 * real timers through the two callbacks given at construction. Every method except NextFreeId
 * takes the mutex; NextFreeId is called only from Set, which already holds it.
 */
#include "zkui/paint/ControlTimers.h"

#include <algorithm>

namespace ZKUI {

// Steps round-robin from the last id handed out and skips any id an entry holds, killed or not.
// The first call wraps 0x1FFFF round to kFirstId, 0x10000. Returns 0 once all kIdCount ids have
// been tried.
UINT ControlTimers::NextFreeId()
{
    for (UINT tries = 0; tries < kIdCount; ++tries) {
        m_lastId = kFirstId + (m_lastId - kFirstId + 1) % kIdCount;
        const bool taken = std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.id == m_lastId; });
        if (!taken)
            return m_lastId;
    }
    return 0;
}

int ControlTimers::Set(MControl* control, UINT key, UINT ms)
{
    std::lock_guard lock(m_lock);
    for (Entry& entry : m_entries) {
        if (entry.control != control || entry.key != key)
            continue;
        // A running pair is not restarted, so its interval stays as it was.
        if (!entry.killed)
            return 0;
        if (!m_start(entry.id, ms))
            return 0;
        entry.killed = false;
        return 1;
    }
    // The entry is added only after the window accepted the timer, so a refused start leaves no
    // entry behind.
    const UINT id = NextFreeId();
    if (id == 0 || !m_start(id, ms))
        return 0;
    m_entries.push_back({ control, key, id, false });
    return 1;
}

int ControlTimers::Kill(MControl* control, UINT key)
{
    std::lock_guard lock(m_lock);
    for (Entry& entry : m_entries) {
        if (entry.control == control && entry.key == key && !entry.killed) {
            m_stop(entry.id);
            entry.killed = true;
            return 1;
        }
    }
    return 0;
}

void ControlTimers::Kill(MControl* control)
{
    std::lock_guard lock(m_lock);
    std::erase_if(m_entries, [&](const Entry& entry) {
        if (entry.control != control)
            return false;
        if (!entry.killed)
            m_stop(entry.id);
        return true;
    });
}

void ControlTimers::Clear()
{
    std::lock_guard lock(m_lock);
    for (const Entry& entry : m_entries)
        if (!entry.killed)
            m_stop(entry.id);
    m_entries.clear();
}

std::vector<MControl*> ControlTimers::ControlsFor(UINT id) const
{
    std::lock_guard lock(m_lock);
    std::vector<MControl*> controls;
    for (const Entry& entry : m_entries)
        if (entry.id == id && !entry.killed)
            controls.push_back(entry.control);
    return controls;
}

UINT ControlTimers::IdOf(MControl* control, UINT key) const
{
    std::lock_guard lock(m_lock);
    for (const Entry& entry : m_entries)
        if (entry.control == control && entry.key == key)
            return entry.id;
    return 0;
}

} // namespace ZKUI

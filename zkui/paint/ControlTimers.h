#pragma once

#include "zkui/core/ZKTypes.h"

#include <functional>
#include <mutex>
#include <vector>

namespace ZKUI {

class MControl;

// The window timers that controls ask for by a key of their own. Each (control, key)
// gets a window-timer id of its own; a killed entry keeps its id so that starting it
// again re-arms the same id.
//
// Ids come from kFirstId upwards (wrapping within kIdCount and skipping ids that live
// entries hold), far above the ids the window's own code uses: the overlay's 66, 88
// and 99, the caret's 6553 and the program's timers on its windows (100, 566, 666),
// which all stay below 0x10000. A WM_TIMER thus names either a control timer or
// someone else's, never both.
class ControlTimers {
public:
    static constexpr UINT kFirstId = 0x10000;
    static constexpr UINT kIdCount = 0x10000;

    // Starts and stops window timers; returns false when the window refused.
    using StartTimer = std::function<bool(UINT id, UINT ms)>;
    using StopTimer = std::function<void(UINT id)>;
    ControlTimers(StartTimer start, StopTimer stop) : m_start(std::move(start)), m_stop(std::move(stop)) {}

    // 1 when started or re-armed; 0 when (control, key) is already running or the
    // window refused.
    int Set(MControl* control, UINT key, UINT ms);
    // Stops the timer; the entry stays for re-arming. 1 when it was running.
    int Kill(MControl* control, UINT key);
    // Stops and forgets every timer of the control.
    void Kill(MControl* control);
    void Clear();
    static bool IsControlTimerId(UINT id) { return id >= kFirstId && id < kFirstId + kIdCount; }
    // The controls whose live entry has this id.
    std::vector<MControl*> ControlsFor(UINT id) const;
    // The id of (control, key), 0 without an entry.
    UINT IdOf(MControl* control, UINT key) const;

private:
    struct Entry {
        MControl* control = nullptr;
        UINT key = 0;
        UINT id = 0;
        bool killed = false;
    };
    UINT NextFreeId();

    StartTimer m_start;
    StopTimer m_stop;
    mutable std::mutex m_lock;
    std::vector<Entry> m_entries;
    UINT m_lastId = kFirstId + kIdCount - 1;
};

} // namespace ZKUI

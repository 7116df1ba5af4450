#pragma once

#include "zkui/core/ZKTypes.h"
#include "zkui/core/ZKUIExport.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Periodic millisecond timers that do not depend on a window's message queue: the
// animation tick of a dialog and any other object derived from this class. Ticks arrive
// on the timer service's own thread, concurrently with the window thread.
//
// A derived class must stop its timers (KillTimer()) in its own destructor: a tick that
// arrives after that destructor has run would reach a half-destroyed object.
class ZKUI_API CMTimer {
public:
    using UINT = ZKUI::UINT;
    using BOOL = ZKUI::BOOL;

    CMTimer();
    virtual ~CMTimer();
    CMTimer(const CMTimer&) = delete;
    CMTimer& operator=(const CMTimer&) = delete;

    // Starts a periodic timer; returns its id, or 0 when the timer service refuses.
    UINT SetTimer(UINT ms, const std::string& name = {}, BOOL appTimer = 0);
    // Stop the first timer with that id or name; return how many timers are left.
    int KillTimer(UINT id);
    int KillTimer(const std::string& name);
    // Stops every timer of the object.
    void KillTimer();

    int GetTimerIsRun(UINT id) const;
    int GetTimerIsRun(const std::string& name) const;
    int IsAppTimer(UINT id) const;
    std::string GetTimerName(UINT id) const;

    // The live object whose timers include id, or null.
    static CMTimer* GetZKTimer(UINT id);
    // Resolution of every timer in milliseconds, chosen by the first SetTimer.
    static UINT GetAccuracy();
    // True between the first SetTimer and the destruction of the last timer object.
    static bool IsResolutionRaised();

    // Every tick of an application timer, after OnMTimer(id).
    virtual void OnMTimer(UINT id, const std::string& name);
    // Every tick of every timer.
    virtual void OnMTimer(UINT id) = 0;

    // The service's callback: hands one tick to the object.
    static void TimerCallProc(UINT id, CMTimer* timer);

private:
    struct TimerEntry {
        UINT id = 0;
        std::string name;
        int appTimer = 0;
    };

    int StopEntry(bool (*matches)(const TimerEntry&, const void*), const void* key);
    // A copy of the running timer's entry; nothing once it is being stopped.
    std::optional<TimerEntry> FindEntry(UINT id) const;

    // The list is read by ticks on the service thread while the window thread starts
    // and stops timers, so it is locked; the lock is never held while waiting for the
    // service, which may be running one of our ticks.
    mutable std::mutex m_mutex;
    std::vector<TimerEntry> m_timers;

    static UINT m_uAccuracy;
    static bool m_bIsTmierOK;
};

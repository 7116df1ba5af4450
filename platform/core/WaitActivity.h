#pragma once

#include "platform/core/Export.h"

#include <cstdint>

namespace Platform {

// What a thread does while it waits on the monotonic clock, instead of only sleeping:
// the UI thread paints its windows while a long device operation paces its reports.
class VANTOR_EXPORT WaitActivity {
public:
    virtual ~WaitActivity() = default;
    // Called for each wait of the thread that set it; may return before deadlineUs
    // (the clock sleeps the rest), never much after it. Waits on the clock from inside
    // it are plain sleeps.
    virtual void WaitUntilUs(uint64_t deadlineUs) = 0;
};

// Sets the calling thread's activity for its waits on the monotonic clock (null: plain
// sleeps) and returns the one it replaces. The virtual clock of tests never calls it.
VANTOR_EXPORT WaitActivity* SetThreadWaitActivity(WaitActivity* activity);

} // namespace Platform

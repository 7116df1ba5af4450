#include "platform/core/Clock.h"
#include "platform/core/WaitActivity.h"

#include <cerrno>
#include <ctime>
#include <sys/prctl.h>
#include <utility>

namespace Platform {
namespace {

constexpr uint64_t kNsPerUs = 1000;
constexpr uint64_t kUsPerSecond = 1'000'000;

uint64_t MonotonicNowUs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * kUsPerSecond + static_cast<uint64_t>(now.tv_nsec) / kNsPerUs;
}

void SleepUntilMonotonicUs(uint64_t deadlineUs)
{
    // Linux lets a sleeping thread wake up to 50 us late by default so that timers can be
    // batched; protocol pacing of 1 and 2 ms wants the wake-up on time.
    static thread_local const bool slackSet = ::prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0) == 0;
    (void)slackSet;
    timespec deadline {};
    deadline.tv_sec = static_cast<time_t>(deadlineUs / kUsPerSecond);
    deadline.tv_nsec = static_cast<long>((deadlineUs % kUsPerSecond) * kNsPerUs);
    // An absolute deadline makes the wait immune to signals: an interrupted sleep
    // simply resumes towards the same point in time.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

thread_local WaitActivity* t_activity = nullptr;

void WaitUntilMonotonicUs(uint64_t deadlineUs)
{
    if (WaitActivity* activity = t_activity) {
        t_activity = nullptr;
        activity->WaitUntilUs(deadlineUs);
        t_activity = activity;
    }
    SleepUntilMonotonicUs(deadlineUs);
}

MonotonicClock g_monotonic;
std::atomic<Clock*> g_current { &g_monotonic };

} // namespace

uint64_t MonotonicClock::NowMs() const { return MonotonicNowUs() / 1000; }

uint64_t MonotonicClock::NowUs() const { return MonotonicNowUs(); }

void MonotonicClock::SleepMs(uint32_t ms)
{
    // Round the start down to the microsecond, then add a microsecond, so that the
    // sleep never ends a fraction of a microsecond early.
    WaitUntilMonotonicUs(MonotonicNowUs() + uint64_t { ms } * 1000 + 1);
}

void MonotonicClock::SleepUntilUs(uint64_t deadlineUs) { WaitUntilMonotonicUs(deadlineUs + 1); }

void VirtualClock::SleepUntilUs(uint64_t deadlineUs)
{
    uint64_t now = m_nowUs.load();
    while (now < deadlineUs && !m_nowUs.compare_exchange_weak(now, deadlineUs)) {
    }
}

Clock& CurrentClock() { return *g_current.load(); }

ScopedClock::ScopedClock(Clock& clock)
    : m_previous(g_current.exchange(&clock))
{
}

ScopedClock::~ScopedClock() { g_current.store(m_previous); }

WaitActivity* SetThreadWaitActivity(WaitActivity* activity) { return std::exchange(t_activity, activity); }

void WaitAtLeastMs(uint32_t ms) { CurrentClock().SleepMs(ms); }

} // namespace Platform

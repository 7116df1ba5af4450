/*
 * Tests CMTimer through a subclass that counts, per timer id, the ticks of each of its two
 * callbacks under a mutex, and wakes waiters on each plain tick. Timers are set with an interval
 * and a name, then looked up and killed by id or by name. The tests check the returned ids and
 * remaining counts, and the extra named callback that application timers deliver. They also check
 * a shared timer resolution that the first timer raises and that is lowered once the last timer
 * object is gone.
 */
#include "zkui/core/CMTimer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>

using namespace ZKUI;

namespace {

class TickCounter : public CMTimer {
public:
    // Kills every timer before the mutex and maps are destroyed, so a later tick cannot reach
    // them.
    ~TickCounter() override { KillTimer(); }

    void OnMTimer(UINT id) override
    {
        std::lock_guard lock(m_mutex);
        ++m_ticks[id];
        m_changed.notify_all();
    }

    // Does not notify, so WaitForTicks waits on plain ticks only, and the named counts are read
    // after the timers are killed.
    void OnMTimer(UINT id, const std::string& name) override
    {
        std::lock_guard lock(m_mutex);
        ++m_named[id];
        m_lastName = name;
    }

    // Waits (at most five seconds) until every listed timer has ticked n times.
    bool WaitForTicks(std::initializer_list<UINT> ids, int n)
    {
        std::unique_lock lock(m_mutex);
        // Indexing the map adds a zero count for a timer that has not ticked yet. A false result
        // after five seconds means some listed timer fell short.
        return m_changed.wait_for(lock, std::chrono::seconds(5), [&] {
            for (UINT id : ids)
                if (m_ticks[id] < n)
                    return false;
            return true;
        });
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<UINT, int> m_ticks;
    std::map<UINT, int> m_named;
    std::string m_lastName;
};

} // namespace

TEST(CMTimer, TimersByIdAndByNameFirstOneWins)
{
    TickCounter timer;
    const UINT first = timer.SetTimer(1000, "blink");
    const UINT second = timer.SetTimer(1000, "blink");
    const UINT other = timer.SetTimer(1000, "other", TRUE);
    ASSERT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(timer.GetTimerName(second), "blink");
    EXPECT_EQ(timer.IsAppTimer(other), 1);
    EXPECT_EQ(timer.IsAppTimer(first), 0);
    EXPECT_EQ(CMTimer::GetZKTimer(second), &timer);

    // Killing by name removes only the earlier of the two "blink" timers. The return value is how
    // many timers remain: second and other.
    EXPECT_EQ(timer.KillTimer(std::string("blink")), 2) << "two left";
    EXPECT_FALSE(timer.GetTimerIsRun(first)) << "the first of the two names went";
    EXPECT_TRUE(timer.GetTimerIsRun(second));
    EXPECT_TRUE(timer.GetTimerIsRun(std::string("blink")));
    EXPECT_EQ(timer.KillTimer(12345u), 2) << "an unknown id changes nothing";
    EXPECT_EQ(timer.GetTimerName(12345u), "");
    EXPECT_EQ(timer.IsAppTimer(12345u), 0);
    EXPECT_EQ(timer.KillTimer(other), 1);
    timer.KillTimer();
    EXPECT_FALSE(timer.GetTimerIsRun(second));
    EXPECT_EQ(CMTimer::GetZKTimer(second), nullptr);
}

TEST(CMTimer, ApplicationTimersDeliverBothCallbacksPlainOnesOne)
{
    TickCounter timer;
    const UINT app = timer.SetTimer(2, "app", TRUE);
    const UINT plain = timer.SetTimer(2, "plain", FALSE);
    ASSERT_TRUE(timer.WaitForTicks({ app, plain }, 3));
    timer.KillTimer();
    // The timers were killed before this point, so the counts no longer change while they are read
    // under the lock.
    std::lock_guard lock(timer.m_mutex);
    EXPECT_EQ(timer.m_named[app], timer.m_ticks[app]) << "every tick of an application timer also comes named";
    EXPECT_EQ(timer.m_named[plain], 0);
    EXPECT_EQ(timer.m_lastName, "app");
}

TEST(CMTimer, TheResolutionIsRaisedByTheFirstTimerAndLoweredWithTheLastObject)
{
    {
        TickCounter first;
        TickCounter second;
        EXPECT_FALSE(CMTimer::IsResolutionRaised());
        first.SetTimer(1000);
        EXPECT_TRUE(CMTimer::IsResolutionRaised());
        EXPECT_EQ(CMTimer::GetAccuracy(), 1u);
        second.SetTimer(1000);
    }
    // Leaving the scope destroyed both objects, and only with no timer object left is the
    // resolution lowered.
    EXPECT_FALSE(CMTimer::IsResolutionRaised());
    TickCounter again;
    again.SetTimer(1000);
    EXPECT_TRUE(CMTimer::IsResolutionRaised()) << "raised again by the next first timer";
}

/*
 * Checks that hotplug events from the virtual back end are queued for each monitor and reach its
 * callback only inside Dispatch, on the thread that calls it. Each Recorder owns a monitor whose
 * callback appends to that recorder's own vector, so two recorders show that every monitor gets
 * its own copy of the events. Readable polls the monitor's descriptor to see whether events are
 * pending without taking them.
 */
#include "platform/hid/BackendSelection.h"
#include "platform/hid/HotplugMonitor.h"
#include "tests/hid/TestKeyboard.h"

#include <gtest/gtest.h>

#include <poll.h>

using namespace Platform::Hid;

namespace {

bool Readable(const HotplugMonitor& monitor)
{
    pollfd watched { monitor.FileDescriptor(), POLLIN, 0 };
    // A zero time-out makes poll return at once: 1 means the single watched descriptor is
    // readable, 0 means nothing is queued.
    return ::poll(&watched, 1, 0) == 1;
}

struct Recorder {
    std::vector<HotplugEvent> events;
    // events is declared first, so it is constructed before the monitor whose callback writes to
    // it and destroyed after it.
    HotplugMonitor monitor { [this](const HotplugEvent& event) { events.push_back(event); } };
};

// Reduces events to change and interface name so whole sequences compare in one EXPECT_EQ.
std::vector<std::pair<HotplugChange, std::string>> Flatten(const std::vector<HotplugEvent>& events)
{
    std::vector<std::pair<HotplugChange, std::string>> flat;
    for (const HotplugEvent& event : events)
        flat.emplace_back(event.change, event.interfaceName);
    return flat;
}

} // namespace

TEST(VirtualHotplug, PlugAndUnplugReachEveryMonitorOnTheDispatchingThread)
{
    UseBackend(BackendKind::Virtual);
    Recorder first;
    Recorder second;
    ASSERT_TRUE(first.monitor.IsListening());
    EXPECT_FALSE(Readable(first.monitor));

    TestKeyboard keyboard;
    const std::string mi00 = keyboard.device.InterfaceName(keyboard.keyboard);
    const std::string mi01 = keyboard.device.InterfaceName(keyboard.vendor);
    EXPECT_TRUE(Readable(first.monitor));
    EXPECT_TRUE(first.events.empty()) << "nothing runs before Dispatch";
    // One arrival per interface of the keyboard, both queued when the TestKeyboard constructor
    // plugged it.
    EXPECT_EQ(first.monitor.Dispatch(), 2u);
    EXPECT_EQ(Flatten(first.events),
        (std::vector<std::pair<HotplugChange, std::string>> {
            { HotplugChange::Arrival, mi00 }, { HotplugChange::Arrival, mi01 } }));
    EXPECT_FALSE(Readable(first.monitor));
    EXPECT_EQ(first.monitor.Dispatch(), 0u);

    keyboard.device.Unplug();
    EXPECT_EQ(first.monitor.Dispatch(), 2u);
    // Indices 0 and 1 hold the arrivals, so the removals land at 2 and 3, in the same interface
    // order.
    EXPECT_EQ(first.events[2].change, HotplugChange::Removal);
    EXPECT_EQ(first.events[2].interfaceName, mi00);
    EXPECT_EQ(first.events[3].interfaceName, mi01);

    // The second monitor kept everything until its owner got round to it.
    EXPECT_EQ(second.monitor.Dispatch(), 4u);
    EXPECT_EQ(Flatten(second.events), Flatten(first.events));
}

TEST(VirtualHotplug, CallbackMayChangeTheBus)
{
    UseBackend(BackendKind::Virtual);
    TestKeyboard keyboard;
    std::vector<HotplugEvent> seen;
    // The callback unplugs on every arrival; the removals this causes must be queued for a later
    // Dispatch rather than delivered inside the running one.
    HotplugMonitor monitor([&](const HotplugEvent& event) {
        seen.push_back(event);
        if (event.change == HotplugChange::Arrival)
            keyboard.device.Unplug();
    });
    keyboard.device.Unplug();
    keyboard.device.Plug();
    EXPECT_EQ(monitor.Dispatch(), 4u); // two removals, two arrivals
    EXPECT_EQ(monitor.Dispatch(), 2u); // the removals the first arrival's callback caused
    // 4 plus 2: the test expects the second arrival's unplug, on a device already unplugged, to
    // add nothing.
    EXPECT_EQ(seen.size(), 6u);
}

// After the system wakes, the keyboard gets the current profile again: logind's
// PrepareForSleep(false) arrives on a private bus started by the test (GTestDBus), and
// what the emulated H70 receives is read from the HID trace.
#include "tests/shell/ControllerFixture.h"
#include "platform/session/ResumeWatcher.h"

#include <gio/gio.h>

#include <functional>
#include <memory>

namespace {

constexpr unsigned kReplyIsPrimaryOwner = 1;
constexpr unsigned kWaitLimitMs = 10000;

GDBusConnection* Connect(const char* address)
{
    GError* error = nullptr;
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(address,
        static_cast<GDBusConnectionFlags>(
            G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    EXPECT_NE(connection, nullptr) << (error ? error->message : "");
    g_clear_error(&error);
    return connection;
}

class Resume : public ControllerFixture {
protected:
    Resume()
    {
        g_main_context_push_thread_default(m_context);
        g_test_dbus_up(m_bus);
        m_logind = Connect(g_test_dbus_get_bus_address(m_bus));
        m_stranger = Connect(g_test_dbus_get_bus_address(m_bus));
        GVariant* reply = g_dbus_connection_call_sync(m_logind, "org.freedesktop.DBus", "/org/freedesktop/DBus",
            "org.freedesktop.DBus", "RequestName", g_variant_new("(su)", Platform::ResumeWatcher::kLogindName, 0u),
            G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
        unsigned answer = 0;
        if (reply) {
            g_variant_get(reply, "(u)", &answer);
            g_variant_unref(reply);
        }
        EXPECT_EQ(answer, kReplyIsPrimaryOwner);
    }
    ~Resume() override
    {
        m_watcher.reset();
        if (m_own) {
            g_dbus_connection_signal_unsubscribe(m_own, m_spy);
            g_object_unref(m_own);
        }
        g_object_unref(m_stranger);
        g_object_unref(m_logind);
        g_test_dbus_down(m_bus);
        g_object_unref(m_bus);
        g_main_context_pop_thread_default(m_context);
        g_main_context_unref(m_context);
    }

    // The controller listens as the window does: resumes reach it on this thread. The
    // watcher shares its connection with a spy that takes every PrepareForSleep, from
    // anyone, as another part of a program might: the bus then hands the watcher's
    // connection signals from strangers too.
    void Listen()
    {
        m_own = Connect(g_test_dbus_get_bus_address(m_bus));
        m_spy = g_dbus_connection_signal_subscribe(m_own, nullptr, Platform::ResumeWatcher::kManagerInterface,
            Platform::ResumeWatcher::kSleepSignal, nullptr, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
            [](GDBusConnection*, const char*, const char*, const char*, const char*, GVariant*, void* seen) {
                ++*static_cast<int*>(seen);
            },
            &m_signalsSeen, nullptr);
        m_watcher = std::make_unique<Platform::ResumeWatcher>(
            [this] {
                ++m_resumes;
                m_controller->OnSystemResumed();
            },
            m_own);
        ASSERT_TRUE(m_watcher->Listening());
        // Subscribing only queues the match rules and the query for logind's owner; a
        // signal sent before the bus has them is not routed here, or is dropped while the
        // owner is unknown. The bus answers one connection in order, so once a call made
        // after them returns, both are in place.
        GVariant* id = g_dbus_connection_call_sync(m_own, "org.freedesktop.DBus", "/org/freedesktop/DBus",
            "org.freedesktop.DBus", "GetId", nullptr, G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
            nullptr);
        ASSERT_NE(id, nullptr);
        g_variant_unref(id);
    }

    static void SendSleep(GDBusConnection* from, bool goingToSleep)
    {
        using Platform::ResumeWatcher;
        g_dbus_connection_emit_signal(from, nullptr, ResumeWatcher::kLogindPath, ResumeWatcher::kManagerInterface,
            ResumeWatcher::kSleepSignal, g_variant_new("(b)", goingToSleep), nullptr);
        g_dbus_connection_flush_sync(from, nullptr, nullptr);
    }

    // Runs this thread's main context until the condition holds (or a generous limit
    // passed, which fails the test).
    void RunUntil(const std::function<bool()>& done)
    {
        bool timedOut = false;
        GSource* limit = g_timeout_source_new(kWaitLimitMs);
        g_source_set_callback(
            limit, [](void* flag) { return *static_cast<bool*>(flag) = true, G_SOURCE_REMOVE; }, &timedOut, nullptr);
        g_source_attach(limit, m_context);
        while (!done() && !timedOut)
            g_main_context_iteration(m_context, TRUE);
        g_source_destroy(limit);
        g_source_unref(limit);
        ASSERT_FALSE(timedOut) << "the bus never delivered (resumes: " << m_resumes << ")";
    }
    void WaitForResumes(int count)
    {
        RunUntil([&] { return m_resumes >= count; });
        EXPECT_EQ(m_resumes, count);
    }

    // The reports that changed something on the keyboard, in order.
    std::vector<std::vector<uint8_t>> SetFeatures() const
    {
        std::vector<std::vector<uint8_t>> sent;
        for (const auto& report : m_trace.Reports("set-feature"))
            sent.push_back(report.bytes);
        return sent;
    }

    GMainContext* m_context = g_main_context_new();
    GTestDBus* m_bus = g_test_dbus_new(G_TEST_DBUS_NONE);
    GDBusConnection* m_logind = nullptr;
    GDBusConnection* m_stranger = nullptr;
    GDBusConnection* m_own = nullptr;
    unsigned m_spy = 0;
    int m_signalsSeen = 0;
    std::unique_ptr<Platform::ResumeWatcher> m_watcher;
    int m_resumes = 0;
};

} // namespace

TEST_F(Resume, TheKeyboardGetsTheCurrentProfileOnceAfterWaking)
{
    VantorController& controller = StartWith(301);
    ASSERT_TRUE(controller.LightModes().ChooseButton(114));
    // Asleep, the keyboard lost power and came back with its factory light; what one
    // application of the profile sends to it then:
    H70().config[10] = 1;
    m_trace.Clear();
    ASSERT_TRUE(controller.ApplyProfile(1));
    const auto oneProfile = SetFeatures();
    ASSERT_FALSE(oneProfile.empty());
    Listen();
    H70().config[10] = 1;
    m_trace.Clear();

    SendSleep(m_logind, true);
    SendSleep(m_logind, false);
    WaitForResumes(1);

    EXPECT_EQ(SetFeatures(), oneProfile);
    EXPECT_EQ(H70().config[10], 15) << "Rotating windmill is back";
}

TEST_F(Resume, OnlyLogindWakesTheController)
{
    StartWith(301);
    Listen();
    m_trace.Clear();

    // A program that does not own logind's name sends the same signal; once the spy has
    // it, the watcher's share of it is due on this thread too.
    SendSleep(m_stranger, false);
    RunUntil([&] { return m_signalsSeen == 1; });
    while (g_main_context_iteration(m_context, FALSE)) {
    }
    EXPECT_EQ(m_resumes, 0);
    EXPECT_TRUE(m_trace.Reports().empty());

    SendSleep(m_logind, false);
    WaitForResumes(1);
    EXPECT_FALSE(SetFeatures().empty());
}

TEST_F(Resume, TheSettingOrAMissingKeyboardSendsNothing)
{
    StartWith(301);
    Listen();
    ProgramSettings::WriteReapplyAfterResume(false);
    m_trace.Clear();
    SendSleep(m_logind, false);
    WaitForResumes(1);
    EXPECT_TRUE(m_trace.Reports().empty());

    ProgramSettings::WriteReapplyAfterResume(true);
    m_keyboard = {};
    m_controller->DetectDevices(true);
    m_trace.Clear();
    SendSleep(m_logind, false);
    WaitForResumes(2);
    EXPECT_TRUE(SetFeatures().empty());
}

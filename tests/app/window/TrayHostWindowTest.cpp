// The tray item as a desktop with a tray host sees it: a stand-in StatusNotifierWatcher
// on a private session bus, the real program on the virtual X server. The item
// registers once the window shows, and closing the window then hides it to the tray.
#include "tests/app/window/DriverUnderTest.h"
#include "tests/flashdesk/window/XDesktop.h"
#include "tests/support/TempDir.h"
#include "vantordriver/store/ConfigDB.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Well-known bus name a tray host claims; the program registers its item with whoever owns it.
constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
// Introspection data for the watcher object; the node's first and only interface is what gets
// registered, and its two Register methods and three properties are all the program can call.
constexpr const char* kWatcherXml = R"(<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
  </interface>
</node>)";
// Widget ids in the program's report: the main window's close button and the model title, which is
// filled in once the demo keyboard is shown.
constexpr unsigned kCloseButton = 31;
constexpr unsigned kModelTitle = 41;

// Owns the watcher's name on its own thread and main context, and keeps what items
// registered with it.
class StandInWatcher {
public:
    // Blocks until Serve has set the promise, so Ready() is settled before the constructor
    // returns.
    explicit StandInWatcher(const std::string& address)
    {
        std::future<bool> ready = m_ready.get_future();
        m_thread = std::thread([this, address] { Serve(address); });
        m_owned = ready.get();
    }
    // Queues the quit on the watcher's own context so the loop stops on its thread, then joins
    // before releasing the loop and context that thread still uses.
    ~StandInWatcher()
    {
        g_main_context_invoke(
            m_context, [](void* loop) { return g_main_loop_quit(static_cast<GMainLoop*>(loop)), G_SOURCE_REMOVE; },
            m_loop);
        m_thread.join();
        g_main_loop_unref(m_loop);
        g_main_context_unref(m_context);
    }

    // True only when the object was registered and the RequestName call got a reply.
    bool Ready() const { return m_owned; }
    std::vector<std::string> Items()
    {
        std::lock_guard lock(m_lock);
        return m_items;
    }

private:
    // Pushing the context as thread default makes the connection deliver calls to this thread's
    // loop and not to the test's main thread.
    void Serve(const std::string& address)
    {
        g_main_context_push_thread_default(m_context);
        GDBusConnection* bus = g_dbus_connection_new_for_address_sync(address.c_str(),
            static_cast<GDBusConnectionFlags>(
                G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kWatcherXml, nullptr);
        // Method calls and property reads are served; there is no setter, and all properties are
        // read-only.
        const GDBusInterfaceVTable table { &StandInWatcher::OnCall, &StandInWatcher::OnProperty, nullptr, {} };
        const unsigned object = bus ? g_dbus_connection_register_object(bus, "/StatusNotifierWatcher",
                                          node->interfaces[0], &table, this, nullptr, nullptr)
                                    : 0;
        if (object) {
            GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                "org.freedesktop.DBus", "RequestName", g_variant_new("(su)", kWatcherName, 0u), G_VARIANT_TYPE("(u)"),
                G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
            if (reply)
                g_variant_unref(reply);
            m_ready.set_value(reply != nullptr);
        } else {
            m_ready.set_value(false);
        }
        g_main_loop_run(m_loop);
        if (object)
            g_dbus_connection_unregister_object(bus, object);
        g_dbus_node_info_unref(node);
        if (bus) {
            g_dbus_connection_close_sync(bus, nullptr, nullptr);
            g_object_unref(bus);
        }
        g_main_context_pop_thread_default(m_context);
    }

    // RegisterStatusNotifierItem stores "sender service" (the caller's unique name, a space, then
    // its argument); every other method, RegisterStatusNotifierHost included, just gets an empty
    // reply.
    static void OnCall(GDBusConnection*, const char* sender, const char*, const char*, const char* method,
        GVariant* parameters, GDBusMethodInvocation* invocation, void* self)
    {
        if (std::string(method) == "RegisterStatusNotifierItem") {
            const char* service = nullptr;
            // "&s" borrows the string from `parameters` without copying, so it is turned into
            // std::string while the message is still alive.
            g_variant_get(parameters, "(&s)", &service);
            std::lock_guard lock(static_cast<StandInWatcher*>(self)->m_lock);
            static_cast<StandInWatcher*>(self)->m_items.push_back(std::string(sender) + " " + service);
        }
        g_dbus_method_invocation_return_value(invocation, nullptr);
    }

    // Any property other than the two fixed ones is answered with the item list, which covers
    // RegisteredStatusNotifierItems.
    static GVariant* OnProperty(GDBusConnection*, const char*, const char*, const char*, const char* property,
        GError**, void* self)
    {
        const std::string name(property);
        if (name == "IsStatusNotifierHostRegistered")
            return g_variant_new_boolean(TRUE);
        if (name == "ProtocolVersion")
            return g_variant_new_int32(0);
        std::vector<const char*> items;
        // `held` keeps the strings alive while `items` points into them; g_variant_new_strv copies
        // them into the reply.
        const std::vector<std::string> held = static_cast<StandInWatcher*>(self)->Items();
        for (const std::string& item : held)
            items.push_back(item.c_str());
        return g_variant_new_strv(items.data(), static_cast<gssize>(items.size()));
    }

    GMainContext* m_context = g_main_context_new();
    GMainLoop* m_loop = g_main_loop_new(m_context, FALSE);
    std::thread m_thread;
    std::promise<bool> m_ready;
    bool m_owned = false;
    // Guards m_items, which the watcher thread appends to while the test thread reads it through
    // Items().
    std::mutex m_lock;
    std::vector<std::string> m_items;
};

// Chooses the entry of the registered item's menu with this label, as the tray host
// does when a person clicks it: the item's Menu object, its layout, then the click
// event on the entry. False when no such entry was found or the call failed.
bool ClickTrayMenuEntry(const std::string& address, const std::string& item, const std::string& label)
{
    // Splits a stored "sender service" at its first space; with no space the whole entry is the
    // owner and the default item path is used.
    const size_t space = item.find(' ');
    const std::string owner = item.substr(0, space);
    const std::string path = space == std::string::npos ? "/StatusNotifierItem" : item.substr(space + 1);
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(address.c_str(),
        static_cast<GDBusConnectionFlags>(
            G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    if (!bus)
        return false;
    bool clicked = false;
    // A service part that is a bus name and not an object path also falls back to
    // /StatusNotifierItem.
    GVariant* menuReply = g_dbus_connection_call_sync(bus, owner.c_str(), path[0] == '/' ? path.c_str() : "/StatusNotifierItem",
        "org.freedesktop.DBus.Properties", "Get", g_variant_new("(ss)", "org.kde.StatusNotifierItem", "Menu"),
        G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    if (menuReply) {
        GVariant* boxed = nullptr;
        g_variant_get(menuReply, "(v)", &boxed);
        // The Menu property is an object path, which g_variant_get_string reads like a string.
        const std::string menu = g_variant_get_string(boxed, nullptr);
        g_variant_unref(boxed);
        // GetLayout from root id 0 with depth 1 and an empty property list, which asks for all
        // properties, returns only the root's direct entries.
        GVariant* layout = g_dbus_connection_call_sync(bus, owner.c_str(), menu.c_str(), "com.canonical.dbusmenu",
            "GetLayout", g_variant_new("(ii@as)", 0, 1, g_variant_new_strv(nullptr, 0)), nullptr,
            G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
        if (layout) {
            // The reply is (revision, layout); the layout is (id, properties, children), and each
            // child is an (id, properties, children) tuple boxed in a variant.
            GVariant* root = g_variant_get_child_value(layout, 1);
            GVariant* children = g_variant_get_child_value(root, 2);
            for (gsize at = 0; !clicked && at < g_variant_n_children(children); ++at) {
                GVariant* boxedChild = g_variant_get_child_value(children, at);
                GVariant* child = g_variant_get_variant(boxedChild);
                g_variant_unref(boxedChild);
                int id = 0;
                GVariant* properties = nullptr;
                g_variant_get_child(child, 0, "i", &id);
                properties = g_variant_get_child_value(child, 1);
                const char* text = nullptr;
                // The label must match exactly, so a label carrying a mnemonic underscore would
                // not match a plain "Exit".
                if (g_variant_lookup(properties, "label", "&s", &text) && text && label == text) {
                    GError* error = nullptr;
                    GVariant* done = g_dbus_connection_call_sync(bus, owner.c_str(), menu.c_str(),
                        "com.canonical.dbusmenu", "Event",
                        g_variant_new("(isvu)", id, "clicked", g_variant_new_int32(0), 0u), nullptr,
                        G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
                    // An entry that ends the program may end it before the answer goes
                    // out: the bus then reports that the item left without replying.
                    clicked = done != nullptr || g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NO_REPLY);
                    g_clear_error(&error);
                    if (done)
                        g_variant_unref(done);
                }
                g_variant_unref(properties);
                g_variant_unref(child);
            }
            g_variant_unref(children);
            g_variant_unref(root);
            g_variant_unref(layout);
        }
        g_variant_unref(menuReply);
    }
    // Closed on every path once opened, whether or not an entry was clicked.
    g_dbus_connection_close_sync(bus, nullptr, nullptr);
    g_object_unref(bus);
    return clicked;
}

// A private session bus with the stand-in tray host on it, for one test.
class TrayHostWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_desktop.IsOpen())
            GTEST_SKIP() << "no X display (run under xvfb-run)";
        // Starting the bus takes DISPLAY out of the environment; the program still needs it.
        m_display = std::getenv("DISPLAY");
        m_session = g_test_dbus_new(G_TEST_DBUS_NONE);
        g_test_dbus_up(m_session);
        m_address = g_test_dbus_get_bus_address(m_session);
        // The watcher joins the private bus before any program starts, so the item can find the
        // watcher's name when it registers.
        m_watcher.emplace(m_address);
        ASSERT_TRUE(m_watcher->Ready()) << "the stand-in watcher owns its name";
    }

    void TearDown() override
    {
        // The watcher's connection is closed before the bus it is on goes down.
        m_watcher.reset();
        // A test skipped in SetUp never made a session, so DISPLAY is left untouched.
        if (m_session) {
            g_test_dbus_down(m_session);
            g_object_unref(m_session);
            // For the next test's X server connection.
            setenv("DISPLAY", m_display.c_str(), 1);
        }
    }

    std::vector<std::string> DriverEnvironment() const
    {
        // The driver gets the private bus and the saved DISPLAY explicitly, since the test's own
        // environment no longer has DISPLAY.
        return { "DBUS_SESSION_BUS_ADDRESS=" + m_address, "DISPLAY=" + m_display };
    }

    // The items registered once the first one has (or after ten seconds without one).
    std::vector<std::string> RegisteredItems()
    {
        // Polls every 20 ms for up to 10 seconds, and returns the items then even if none came.
        for (int waited = 0; m_watcher->Items().empty() && waited < 10000; waited += 20)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return m_watcher->Items();
    }

    XDesktop m_desktop;
    TestSupport::IsolatedHome m_home;
    std::string m_display;
    std::string m_address;
    GTestDBus* m_session = nullptr;
    std::optional<StandInWatcher> m_watcher;
};

TEST_F(TrayHostWindowTest, TheItemRegistersWithTheTrayHostAndClosingHidesTheWindowToIt)
{
    DriverUnderTest driver(m_home.Dir().Path(), { "--demo=301", "--lang", "1033" }, DriverEnvironment());
    // Waits for a filled-in model title as well as a visible window, so the item has had its
    // chance to register before it is counted.
    ShownDriver shown = driver.WaitUntil([](const ShownDriver& s) {
        return s.visible && s.controls.contains(kModelTitle) && !s.controls.at(kModelTitle).title.empty();
    });
    ASSERT_TRUE(shown.visible);
    EXPECT_EQ(RegisteredItems().size(), 1u) << "the program's item registered with the tray host";

    const auto [x, y] = DriverUnderTest::CentreOf(shown, kCloseButton);
    m_desktop.Click(x, y);
    shown = driver.WaitUntil([](const ShownDriver& s) { return !s.visible; });
    EXPECT_FALSE(shown.visible) << "with a tray to come back through, closing hides the window";
    EXPECT_FALSE(shown.iconic) << "rather than minimising it";
}

// The tray menu's Exit ends the program with status 0, its store whole.
TEST_F(TrayHostWindowTest, TheTrayMenusExitEndsTheProgram)
{
    const std::string data = m_home.Dir() / "data/";
    {
        DriverUnderTest driver(
            m_home.Dir().Path(), { "--demo=201", "--data-dir", data, "--lang", "1033" }, DriverEnvironment());
        ASSERT_TRUE(driver.WaitUntil([](const ShownDriver& s) { return s.visible; }).visible);
        const std::vector<std::string> items = RegisteredItems();
        ASSERT_EQ(items.size(), 1u);
        // Chooses Exit as a tray host would, through the item's dbusmenu; an item that leaves
        // without replying still counts as clicked.
        ASSERT_TRUE(ClickTrayMenuEntry(m_address, items.front(), "Exit"));
        EXPECT_EQ(driver.WaitForExit(std::chrono::seconds(20)), 0);
    }
    ConfigDB store;
    ASSERT_TRUE(store.OpenStore(data, "VantorQT80"));
    std::string mode;
    // Profile 1's light mode being stored shows that the first start's rows survived the exit.
    store.GetConfig(1, "lightmode", mode);
    EXPECT_FALSE(mode.empty()) << "the store keeps its profile rows";
}

} // namespace

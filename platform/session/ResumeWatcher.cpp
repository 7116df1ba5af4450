/*
 * Watches the system bus for logind's sleep signal and calls the stored callback once the system
 * wakes. The constructor either takes its own reference to the given connection or opens the
 * system bus, then subscribes OnSignal with this object as user data. The destructor undoes both
 * in reverse order. OnSignal keeps only a single boolean argument that is false, then asks the bus
 * who owns logind's name now before it calls back.
 */
#include "platform/session/ResumeWatcher.h"

#include "platform/core/Log.h"

#include <gio/gio.h>

namespace Platform {
namespace {

constexpr const char* kComponent = "session";
constexpr int kOwnerQueryTimeoutMs = 1000;

} // namespace

ResumeWatcher::ResumeWatcher(std::function<void()> resumed, GDBusConnection* bus)
    : m_resumed(std::move(resumed))
{
    GError* error = nullptr;
    // The given connection gets its own reference, so the unref in the destructor balances either
    // branch.
    m_connection = bus ? G_DBUS_CONNECTION(g_object_ref(bus)) : g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, &error);
    if (!m_connection) {
        Log(LogLevel::Warning, kComponent, "no system bus, so no profile after resume: %s",
            error ? error->message : "unknown reason");
        g_clear_error(&error);
        // Returning here leaves m_subscription at 0, so Listening() reports false and no callback
        // is ever registered.
        return;
    }
    // This object is passed as user data with no destroy notify, so the subscription must be
    // removed before the object dies.
    m_subscription = g_dbus_connection_signal_subscribe(m_connection, kLogindName, kManagerInterface, kSleepSignal,
        kLogindPath, nullptr, G_DBUS_SIGNAL_FLAGS_NONE, &ResumeWatcher::OnSignal, this, nullptr);
}

ResumeWatcher::~ResumeWatcher()
{
    // Unsubscribes first, while m_connection still holds its reference.
    if (m_subscription)
        g_dbus_connection_signal_unsubscribe(m_connection, m_subscription);
    if (m_connection)
        g_object_unref(m_connection);
}

bool ResumeWatcher::SentByLogind(const char* sender) const
{
    // The bus routes by the match rule, but a signal that another subscription of this
    // process let in would still reach us: the sender must be logind's unique name now.
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(m_connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
        "org.freedesktop.DBus", "GetNameOwner", g_variant_new("(s)", kLogindName), G_VARIANT_TYPE("(s)"),
        G_DBUS_CALL_FLAGS_NONE, kOwnerQueryTimeoutMs, nullptr, &error);
    if (!reply) {
        Log(LogLevel::Warning, kComponent, "cannot tell who owns %s: %s", kLogindName,
            error ? error->message : "unknown reason");
        g_clear_error(&error);
        // A failed owner query rejects the signal instead of letting it through.
        return false;
    }
    const char* owner = nullptr;
    // "&s" borrows the string from reply, so the comparison has to happen before g_variant_unref.
    g_variant_get(reply, "(&s)", &owner);
    const bool fromOwner = sender && g_strcmp0(owner, sender) == 0;
    g_variant_unref(reply);
    return fromOwner;
}

void ResumeWatcher::OnSignal(GDBusConnection*, const char* sender, const char*, const char*, const char*,
    GVariant* parameters, void* self)
{
    auto* watcher = static_cast<ResumeWatcher*>(self);
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(b)")))
        return;
    gboolean goingToSleep = TRUE;
    g_variant_get(parameters, "(b)", &goingToSleep);
    // True announces the coming sleep; only the false that follows waking leads on to the
    // callback.
    if (goingToSleep)
        return;
    if (!watcher->SentByLogind(sender)) {
        Log(LogLevel::Warning, kComponent, "ignored a %s signal from %s, which is not %s",
            kSleepSignal, sender ? sender : "an unnamed sender", kLogindName);
        return;
    }
    watcher->m_resumed();
}

} // namespace Platform

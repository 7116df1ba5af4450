#pragma once

#include <functional>

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GVariant GVariant;

namespace Platform {

// Tells when the system has woken from suspend: logind's PrepareForSleep(false) on the
// system bus. The signal is taken only from the bus name's current owner, so another
// program on the bus cannot make the configurator resend a profile.
// The callback runs on the thread that made the watcher, from its GLib main context
// (the window's UI thread, where every device operation belongs); the GTK back end
// runs that context.
class ResumeWatcher {
public:
    static constexpr const char* kLogindName = "org.freedesktop.login1";
    static constexpr const char* kLogindPath = "/org/freedesktop/login1";
    static constexpr const char* kManagerInterface = "org.freedesktop.login1.Manager";
    static constexpr const char* kSleepSignal = "PrepareForSleep";

    // Listens on the system bus, or on the given connection to a message bus. A bus
    // that cannot be reached is logged; the watcher then never calls.
    explicit ResumeWatcher(std::function<void()> resumed, GDBusConnection* bus = nullptr);
    ~ResumeWatcher();
    ResumeWatcher(const ResumeWatcher&) = delete;
    ResumeWatcher& operator=(const ResumeWatcher&) = delete;

    bool Listening() const { return m_subscription != 0; }

private:
    static void OnSignal(GDBusConnection* connection, const char* sender, const char* path, const char* interface,
        const char* signal, GVariant* parameters, void* self);
    bool SentByLogind(const char* sender) const;

    std::function<void()> m_resumed;
    GDBusConnection* m_connection = nullptr;
    unsigned m_subscription = 0;
};

} // namespace Platform

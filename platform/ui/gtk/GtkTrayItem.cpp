// The tray item through libayatana-appindicator: the StatusNotifierItem that GNOME
// (with the AppIndicator extension), KDE and XFCE show.
#include "platform/ui/TrayItem.h"

#include "platform/core/Log.h"
#include "platform/ui/WindowSystem.h"

#include <dlfcn.h>
#include <gtk/gtk.h>
#include <libayatana-appindicator/app-indicator.h>

#include <filesystem>

namespace Platform::Ui {

namespace {

// The bus name a StatusNotifier host owns while it runs; WatcherRuns asks the bus daemon whether
// anything holds it.
constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
// Opened by name at run time with dlopen, so the program starts without the library and only the
// tray item is lost when it is absent.
constexpr const char* kIndicatorLibrary = "libayatana-appindicator3.so.1";

// The indicator library with its D-Bus menu stack is loaded when a tray host is there
// to show the item, not with every start of the program.
struct IndicatorLibrary {
    // decltype gives each pointer the exact type the header declares, so calls through it are
    // checked against the header although the address comes from dlsym.
    decltype(&app_indicator_new) create = nullptr;
    decltype(&app_indicator_set_icon_theme_path) setIconThemePath = nullptr;
    decltype(&app_indicator_set_icon_full) setIcon = nullptr;
    decltype(&app_indicator_set_title) setTitle = nullptr;
    decltype(&app_indicator_set_secondary_activate_target) setSecondaryTarget = nullptr;
    decltype(&app_indicator_set_menu) setMenu = nullptr;
    decltype(&app_indicator_set_status) setStatus = nullptr;

    // Null when the library or one of its functions is missing (logged).
    static const IndicatorLibrary* Load()
    {
        // A function-local static: the lambda runs once, on the first call, and its result, the
        // library or null, serves every later call, so a failed load is neither retried nor logged
        // again.
        static const IndicatorLibrary* loaded = [] () -> const IndicatorLibrary* {
            static IndicatorLibrary library;
            // RTLD_NOW resolves the library's symbols at once, so a broken library fails here
            // rather than inside a later call; RTLD_LOCAL keeps its symbols out of the global
            // lookup.
            void* handle = dlopen(kIndicatorLibrary, RTLD_NOW | RTLD_LOCAL);
            if (!handle) {
                Log(LogLevel::Warning, "ui", "no tray item: %s", dlerror());
                return nullptr;
            }
            // decltype of the reference parameter is a reference type, so remove_reference yields
            // the member's pointer type for the cast; the result says whether the symbol was
            // found.
            const auto bind = [handle](auto& function, const char* name) {
                function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
                return function != nullptr;
            };
            // The && chain stops at the first missing symbol, leaving the later pointers null, but
            // the struct is then not returned at all.
            if (bind(library.create, "app_indicator_new")
                && bind(library.setIconThemePath, "app_indicator_set_icon_theme_path")
                && bind(library.setIcon, "app_indicator_set_icon_full")
                && bind(library.setTitle, "app_indicator_set_title")
                && bind(library.setSecondaryTarget, "app_indicator_set_secondary_activate_target")
                && bind(library.setMenu, "app_indicator_set_menu") && bind(library.setStatus, "app_indicator_set_status"))
                return &library;
            Log(LogLevel::Warning, "ui", "no tray item: %s lacks a function", kIndicatorLibrary);
            return nullptr;
        }();
        return loaded;
    }
};

// Whether a tray host listens: the StatusNotifierWatcher has an owner on the session bus.
bool WatcherRuns()
{
    // Null when no session bus can be reached, which counts as no host.
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus)
        return false;
    // A synchronous NameHasOwner call with a 1000 ms timeout, so a stalled bus holds up
    // construction for at most a second; the reply must be a single boolean.
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
        "org.freedesktop.DBus", "NameHasOwner", g_variant_new("(s)", kWatcherName), G_VARIANT_TYPE("(b)"),
        G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, nullptr);
    // Stays FALSE when the call times out or fails.
    gboolean owned = FALSE;
    if (reply) {
        g_variant_get(reply, "(b)", &owned);
        g_variant_unref(reply);
    }
    g_object_unref(bus);
    return owned;
}

} // namespace

// m_native is made even when no item shows, so the destructor, IsHosted and Relabel find empty
// members rather than a null pointer.
class TrayItem::Native {
public:
    // Boxed in a unique_ptr so its address stays fixed while the vector grows; the signal handler
    // keeps that raw address as its data.
    struct Callback {
        std::function<void()> run;
    };

    const IndicatorLibrary* library = nullptr;
    AppIndicator* indicator = nullptr;
    GtkWidget* menu = nullptr;
    std::vector<GtkWidget*> items;
    std::vector<std::unique_ptr<Callback>> callbacks;
    bool hosted = false;

    static void OnActivate(GtkMenuItem*, gpointer data) { static_cast<Callback*>(data)->run(); }
};

TrayItem::TrayItem(const std::string& id, const std::string& iconPath, const std::string& tooltip,
    const std::vector<Entry>& entries)
    : m_native(std::make_unique<Native>())
{
    // Outside the GTK backend the item stays empty and IsHosted reports false.
    if (CurrentBackendKind() != BackendKind::Gtk)
        return;
    Native& native = *m_native;
    // Without a host nothing would show the item, and the indicator library, left
    // without a session bus, runs callbacks on a connection it never got.
    if (!WatcherRuns()) {
        Log(LogLevel::Info, "ui", "no tray host (StatusNotifierWatcher) on the session bus");
        return;
    }
    native.library = IndicatorLibrary::Load();
    native.hosted = native.library != nullptr;
    if (!native.hosted)
        return;
    const IndicatorLibrary& library = *native.library;
    const std::filesystem::path icon(iconPath);
    // The icon is named by its file stem and looked up in the theme path set next; for example
    // "/opt/app/icons/tray.png" gives the name "tray" in "/opt/app/icons".
    native.indicator = library.create(id.c_str(), icon.stem().c_str(), APP_INDICATOR_CATEGORY_APPLICATION_STATUS);
    library.setIconThemePath(native.indicator, icon.parent_path().c_str());
    library.setIcon(native.indicator, icon.stem().c_str(), tooltip.c_str());
    library.setTitle(native.indicator, tooltip.c_str());
    native.menu = gtk_menu_new();
    // gtk_menu_new returns a floating reference; sinking it makes it owned here, paired with the
    // unref in the destructor.
    g_object_ref_sink(native.menu);
    const auto add = [&native](const std::string& label, std::function<void()> run) {
        GtkWidget* item = gtk_menu_item_new_with_label(label.c_str());
        native.callbacks.push_back(std::make_unique<Native::Callback>(Native::Callback { std::move(run) }));
        g_signal_connect(item, "activate", G_CALLBACK(Native::OnActivate), native.callbacks.back().get());
        gtk_menu_shell_append(GTK_MENU_SHELL(native.menu), item);
        gtk_widget_show(item);
        native.items.push_back(item);
        return item;
    };
    for (const Entry& entry : entries)
        add(entry.label, entry.chosen);
    // The host's secondary activation runs the first entry, the same callback as choosing it from
    // the menu.
    if (!native.items.empty())
        library.setSecondaryTarget(native.indicator, native.items.front());
    library.setMenu(native.indicator, GTK_MENU(native.menu));
    // ACTIVE makes the item show; the destructor sets PASSIVE before dropping the indicator.
    library.setStatus(native.indicator, APP_INDICATOR_STATUS_ACTIVE);
}

TrayItem::~TrayItem()
{
    // indicator is null when there was no host or no library, so the library's functions are only
    // called when it loaded.
    if (m_native->indicator) {
        m_native->library->setStatus(m_native->indicator, APP_INDICATOR_STATUS_PASSIVE);
        g_object_unref(m_native->indicator);
    }
    if (m_native->menu) {
        gtk_widget_destroy(m_native->menu);
        g_object_unref(m_native->menu);
    }
}

bool TrayItem::IsHosted() const { return m_native->hosted; }

void TrayItem::Relabel(const std::vector<std::string>& labels)
{
    // Labels pair with items by position, and the shorter list bounds the loop: three labels for
    // two items set only the first two.
    for (size_t at = 0; at < labels.size() && at < m_native->items.size(); ++at)
        gtk_menu_item_set_label(GTK_MENU_ITEM(m_native->items[at]), labels[at].c_str());
}

} // namespace Platform::Ui

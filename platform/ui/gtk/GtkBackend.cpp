// The GTK 3 back end on X11 (XWayland on Wayland sessions): every window is an
// undecorated GtkWindow at an absolute position showing the window system's presented
// image; the GLib main loop carries the events.
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/ui/Backend.h"
#include "platform/ui/RectMath.h"
#include "platform/ui/gtk/GtkSettingsFontUse.h"
#include "platform/ui/gtk/GtkTextEntry.h"
#include "platform/ui/gtk/GtkWidgetTheme.h"
#include "platform/ui/gtk/XWindowPresenter.h"

#include <X11/extensions/XTest.h>
#include <cairo-xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
// X.h names a query class CursorShape; the window system's type of that name wins.
#undef CursorShape

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <pthread.h>
#include <sys/socket.h>
#include <system_error>
#include <thread>

namespace Platform::Ui {
namespace {

constexpr int kMaxFlushIterations = 200;
constexpr int kXSendBufferBytes = 2 << 20;
// The screen's refresh interval where the frame clock knows none yet.
constexpr gint64 kUsualRefreshUs = 16667;
// The main loop wakes in whole milliseconds, rounded up; a frame is reported up to one
// before its time, as GDK's frame clock does, and its time counts as when it was shown,
// so that the pace is the screen's and not a little under it.
constexpr gint64 kWakeUpGrainUs = 999;

// Wakes the main loop at a time (g_get_monotonic_time; -1: never). One source serves
// every wait, instead of a timeout made, attached and destroyed for each; it hands its
// time to the loop as it prepares to poll, which g_source_set_ready_time would do at
// the cost of waking the loop every time the time moves.
struct WakeUpSource {
    GSource source;
    gint64 atUs;
};

gboolean PrepareWakeUp(GSource* source, gint* timeoutMs)
{
    const gint64 atUs = reinterpret_cast<WakeUpSource*>(source)->atUs;
    if (atUs < 0) {
        *timeoutMs = -1;
        return FALSE;
    }
    const gint64 leftUs = atUs - g_source_get_time(source);
    *timeoutMs = static_cast<gint>(std::clamp<gint64>((leftUs + 999) / 1000, 0, G_MAXINT));
    return leftUs <= 0;
}

gboolean CheckWakeUp(GSource* source)
{
    const gint64 atUs = reinterpret_cast<WakeUpSource*>(source)->atUs;
    return atUs >= 0 && g_source_get_time(source) >= atUs;
}

gboolean DispatchWakeUp(GSource* source, GSourceFunc, gpointer)
{
    reinterpret_cast<WakeUpSource*>(source)->atUs = -1;
    return G_SOURCE_CONTINUE;
}

GSourceFuncs kWakeUpFuncs { PrepareWakeUp, CheckWakeUp, DispatchWakeUp, nullptr, nullptr, nullptr };

unsigned ModifiersOf(guint state)
{
    return ((state & GDK_SHIFT_MASK) ? kModShift : 0) | ((state & GDK_CONTROL_MASK) ? kModControl : 0)
        | ((state & GDK_MOD1_MASK) ? kModAlt : 0);
}

const char* CursorName(CursorShape shape)
{
    switch (shape) {
    case CursorShape::Hand:
        return "pointer";
    case CursorShape::IBeam:
        return "text";
    case CursorShape::Wait:
        return "wait";
    case CursorShape::Cross:
        return "crosshair";
    case CursorShape::SizeAll:
        return "move";
    case CursorShape::SizeWE:
        return "ew-resize";
    case CursorShape::SizeNS:
        return "ns-resize";
    case CursorShape::No:
        return "not-allowed";
    default:
        return "default";
    }
}

POINT RootPoint(double x, double y) { return { static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)) }; }

class GtkBackend;

struct Native {
    GtkBackend* backend = nullptr;
    HWND hwnd = nullptr;
    GtkWidget* window = nullptr;
    NativeWindowState state;
    cairo_surface_t* image = nullptr;
    bool shown = false;
    bool iconified = false;
    // While the window manager moves the window for us, its new positions are news.
    bool moveDrag = false;
    double scrollRemainder = 0;
    // A presented image waits for its frame to be reported.
    bool framePending = false;
    // When Wait reports a frame pushed straight to X (g_get_monotonic_time); unset while
    // the frame clock reports the frame on its way.
    std::optional<gint64> directFrameDueUs;
    // When the last frame was shown, and the main loop iterations run when it was reported.
    gint64 lastFrameUs = 0;
    uint64_t iterationsAtLastFrame = 0;
    // GTK has drawn the window since it was shown: later changes may go straight to it.
    bool drawn = false;
    // GTK's first draw of the window comes unbuffered (see CreateNative).
    bool firstDraw = true;
    std::optional<XWindowPresenter> presenter;
    // GTK's scale factor, asked again only when it announces a change: every paint
    // needs it.
    int scale = 1;
};

class GtkBackend final : public Backend, public InputSimulator {
public:
    ~GtkBackend() override { Close(); }

    bool Open(EventSink& sink, std::string* error) override
    {
        static bool initialised = false;
        if (!initialised) {
            // ZKUI positions its windows on the screen itself, which Wayland does not
            // allow; on a Wayland session GTK goes through XWayland.
            gdk_set_allowed_backends("x11");
            if (!gtk_init_check(nullptr, nullptr)) {
                const char* display = std::getenv("DISPLAY");
                if (error)
                    *error = std::string("cannot open the X display \"") + (display ? display : "")
                        + "\" (is an X server or XWayland running and DISPLAY set?)";
                return false;
            }
            initialised = true;
            WidenXSendBuffer();
        }
        m_sink = &sink;
        if (!m_wakeUp) {
            m_wakeUp = reinterpret_cast<WakeUpSource*>(g_source_new(&kWakeUpFuncs, sizeof(WakeUpSource)));
            m_wakeUp->atUs = -1;
            g_source_attach(&m_wakeUp->source, nullptr);
        }
        g_signal_connect(gdk_screen_get_default(), "composited-changed", G_CALLBACK(OnCompositedChanged), this);
        return true;
    }

    bool LoadSettings(const std::function<void()>& alongside) override
    {
        std::string why;
        if (!SettingsCreationLeavesFontsAlone(why)) {
            Log(LogLevel::Debug, "ui", "fonts are set up after the window settings: %s", why.c_str());
            MakeSettings();
            return false;
        }
        std::thread worker;
        try {
            worker = std::thread([&alongside] {
                pthread_setname_np(pthread_self(), "vantor-fonts");
                alongside();
            });
        } catch (const std::system_error& failure) {
            Log(LogLevel::Debug, "ui", "fonts are set up after the window settings: %s", failure.what());
            MakeSettings();
            return false;
        }
        MakeSettings();
        worker.join();
        return true;
    }

    // GTK's settings (and with them the theme); the environment names the user's theme
    // again once they exist.
    static void MakeSettings()
    {
        gtk_settings_get_default();
        SettleThemeChoice();
    }

    void Close() override
    {
        while (!m_windows.empty())
            DestroyNative(m_windows.begin()->first);
        if (GdkScreen* screen = gdk_screen_get_default())
            g_signal_handlers_disconnect_by_data(screen, this);
        if (m_wakeUp) {
            g_source_destroy(&m_wakeUp->source);
            g_source_unref(&m_wakeUp->source);
            m_wakeUp = nullptr;
        }
    }

    void CreateNative(const NativeWindowState& state) override
    {
        auto native = std::make_unique<Native>();
        native->backend = this;
        native->hwnd = state.hwnd;
        GtkWidget* window = gtk_window_new(state.child ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL);
        // The settings exist now if they did not before.
        SettleThemeChoice();
        native->window = window;
        native->presenter.emplace(window);
        gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
        gtk_widget_set_app_paintable(window, TRUE);
        // A window's first draw is its whole image, which GTK would paint into an
        // off-screen buffer of the window's size and copy to the window: a second pass
        // over every pixel while the user waits for the window. Unbuffered, OnDraw puts
        // the image straight into the window instead; later draws are buffered again.
        SetDoubleBuffered(window, false);
        // Every window gets the RGBA visual, so that one made layered after it was
        // created can still show per-pixel alpha.
        if (GdkVisual* visual = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window)))
            gtk_widget_set_visual(window, visual);
        gtk_widget_add_events(window,
            GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_SCROLL_MASK
                | GDK_SMOOTH_SCROLL_MASK | GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_ENTER_NOTIFY_MASK
                | GDK_LEAVE_NOTIFY_MASK | GDK_FOCUS_CHANGE_MASK | GDK_STRUCTURE_MASK);
        Native* raw = native.get();
        g_signal_connect(window, "draw", G_CALLBACK(OnDraw), raw);
        g_signal_connect(window, "motion-notify-event", G_CALLBACK(OnMotion), raw);
        g_signal_connect(window, "button-press-event", G_CALLBACK(OnButton), raw);
        g_signal_connect(window, "button-release-event", G_CALLBACK(OnButton), raw);
        g_signal_connect(window, "scroll-event", G_CALLBACK(OnScroll), raw);
        g_signal_connect(window, "key-press-event", G_CALLBACK(OnKey), raw);
        g_signal_connect(window, "key-release-event", G_CALLBACK(OnKey), raw);
        g_signal_connect(window, "leave-notify-event", G_CALLBACK(OnLeave), raw);
        g_signal_connect(window, "focus-in-event", G_CALLBACK(OnFocus), raw);
        g_signal_connect(window, "focus-out-event", G_CALLBACK(OnFocus), raw);
        g_signal_connect(window, "configure-event", G_CALLBACK(OnConfigure), raw);
        g_signal_connect(window, "window-state-event", G_CALLBACK(OnWindowState), raw);
        g_signal_connect(window, "delete-event", G_CALLBACK(OnDelete), raw);
        g_signal_connect(window, "notify::scale-factor", G_CALLBACK(OnScaleChanged), raw);
        m_windows[state.hwnd] = std::move(native);

        if (!state.child) {
            auto owner = m_windows.find(state.owner);
            if (owner != m_windows.end())
                gtk_window_set_transient_for(GTK_WINDOW(window), GTK_WINDOW(owner->second->window));
        }
        gtk_window_set_default_size(GTK_WINDOW(window), std::max(1, Width(state.screenRect)),
            std::max(1, Height(state.screenRect)));
        gtk_window_move(GTK_WINDOW(window), state.screenRect.left, state.screenRect.top);
        gtk_widget_realize(window);
        raw->scale = std::max(1, gtk_widget_get_scale_factor(window));
        g_signal_connect(gdk_window_get_frame_clock(gtk_widget_get_window(window)), "after-paint",
            G_CALLBACK(OnAfterPaint), raw);
        raw->state = state;
        ApplyStyles(*raw, state);
        UpdateNative(state);
    }

    void UpdateNative(const NativeWindowState& state) override
    {
        Native* native = Find(state.hwnd);
        if (!native)
            return;
        GtkWindow* window = GTK_WINDOW(native->window);
        const RECT& was = native->state.screenRect;
        const RECT& now = state.screenRect;
        if (was.left != now.left || was.top != now.top || !native->shown)
            gtk_window_move(window, now.left, now.top);
        if (Width(was) != Width(now) || Height(was) != Height(now))
            gtk_window_resize(window, std::max(1, Width(now)), std::max(1, Height(now)));
        if (native->state.title != state.title)
            gtk_window_set_title(window, state.title.c_str());
        if (native->state.exStyle != state.exStyle)
            ApplyStyles(*native, state);
        native->state = state;

        if (state.visible && !native->shown) {
            gtk_widget_show(native->window);
            native->shown = true;
        } else if (!state.visible && native->shown) {
            gtk_widget_hide(native->window);
            native->shown = false;
            native->drawn = false;
            // A hidden window shows no more frames; it must not wait for one.
            FrameShown(*native);
        }
        if (state.minimized != native->iconified) {
            native->iconified = state.minimized;
            if (state.minimized)
                gtk_window_iconify(window);
            else
                gtk_window_deiconify(window);
        }
    }

    void DestroyNative(HWND hwnd) override
    {
        auto it = m_windows.find(hwnd);
        if (it == m_windows.end())
            return;
        Native* native = it->second.get();
        native->presenter.reset();
        g_signal_handlers_disconnect_by_data(gdk_window_get_frame_clock(gtk_widget_get_window(native->window)), native);
        g_signal_handlers_disconnect_by_data(native->window, native);
        gtk_widget_destroy(native->window);
        if (native->image)
            cairo_surface_destroy(native->image);
        m_windows.erase(it);
    }

    void Raise(HWND hwnd) override
    {
        if (Native* native = Find(hwnd); native && gtk_widget_get_window(native->window))
            gdk_window_raise(gtk_widget_get_window(native->window));
    }

    bool GrabKeyboard(HWND hwnd) override
    {
        Native* native = Find(hwnd);
        GdkWindow* window = native ? gtk_widget_get_window(native->window) : nullptr;
        if (!window)
            return false;
        GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
        return gdk_seat_grab(seat, window, GDK_SEAT_CAPABILITY_KEYBOARD, FALSE, nullptr, nullptr, nullptr, nullptr)
            == GDK_GRAB_SUCCESS;
    }

    void ReleaseKeyboard() override
    {
        gdk_seat_ungrab(gdk_display_get_default_seat(gdk_display_get_default()));
        gdk_display_flush(gdk_display_get_default());
    }

    void Activate(HWND hwnd) override
    {
        if (Native* native = Find(hwnd); native && native->shown)
            gtk_window_present(GTK_WINDOW(native->window));
    }

    bool Present(HWND hwnd, cairo_surface_t* image, std::span<const RECT> dirty) override
    {
        Native* native = Find(hwnd);
        if (!native)
            return false;
        cairo_surface_reference(image);
        if (native->image)
            cairo_surface_destroy(native->image);
        native->image = image;
        // A window's first frame goes through GTK, which reports when it is on the
        // screen; so do parts under a text entry, which GTK draws over the image.
        if (native->drawn && !TextEntryCovers(native->window, dirty) && native->presenter->Push(image, dirty)) {
            // The window still paces its paints: Wait reports the frame at the screen's
            // next refresh after the last frame, and only after the main loop has had
            // its turn since then, so that input is not starved between paints. The
            // frame clock would do the same at the cost of another turn of the main
            // loop and of GTK's frame phases for a frame GTK did not draw.
            if (!native->framePending) {
                native->framePending = true;
                native->directFrameDueUs
                    = std::max(g_get_monotonic_time(), native->lastFrameUs + RefreshIntervalUs(*native));
            }
            return true;
        }
        cairo_region_t* region = cairo_region_create();
        for (const RECT& part : dirty) {
            const cairo_rectangle_int_t rectangle { part.left, part.top, Width(part), Height(part) };
            cairo_region_union_rectangle(region, &rectangle);
        }
        gtk_widget_queue_draw_region(native->window, region);
        cairo_region_destroy(region);
        // Only a mapped window gets frames from its clock, which then also reports a
        // frame pushed before.
        native->framePending = native->shown && gtk_widget_get_mapped(native->window);
        native->directFrameDueUs.reset();
        return native->framePending;
    }

    cairo_surface_t* CreatePresentImage(HWND hwnd, int width, int height) override
    {
        Native* native = Find(hwnd);
        return native ? native->presenter->SharedImage(width, height) : nullptr;
    }

    bool IsComposited() override { return gdk_screen_is_composited(gdk_screen_get_default()); }

    void SetCursor(HWND hwnd, CursorShape shape) override
    {
        Native* native = Find(hwnd);
        GdkWindow* window = native ? gtk_widget_get_window(native->window) : nullptr;
        if (!window)
            return;
        GdkCursor* cursor = gdk_cursor_new_from_name(gdk_window_get_display(window), CursorName(shape));
        gdk_window_set_cursor(window, cursor);
        if (cursor)
            g_object_unref(cursor);
    }

    void SetIcon(HWND hwnd, cairo_surface_t* image) override
    {
        Native* native = Find(hwnd);
        if (!native)
            return;
        GdkPixbuf* pixbuf = gdk_pixbuf_get_from_surface(image, 0, 0, cairo_image_surface_get_width(image),
            cairo_image_surface_get_height(image));
        if (!pixbuf)
            return;
        gtk_window_set_icon(GTK_WINDOW(native->window), pixbuf);
        g_object_unref(pixbuf);
    }

    void BeginMoveDrag(HWND hwnd, POINT screenPoint) override
    {
        Native* native = Find(hwnd);
        if (!native)
            return;
        native->moveDrag = true;
        gtk_window_begin_move_drag(GTK_WINDOW(native->window), 1, screenPoint.x, screenPoint.y,
            gtk_get_current_event_time());
    }

    std::optional<POINT> PointerPosition() override
    {
        GdkDisplay* display = gdk_display_get_default();
        GdkDevice* pointer = display ? gdk_seat_get_pointer(gdk_display_get_default_seat(display)) : nullptr;
        if (!pointer)
            return std::nullopt;
        int x = 0, y = 0;
        gdk_device_get_position(pointer, nullptr, &x, &y);
        return POINT { x, y };
    }

    std::vector<MonitorInfo> Monitors() override
    {
        std::vector<MonitorInfo> monitors;
        GdkDisplay* display = gdk_display_get_default();
        const int count = display ? gdk_display_get_n_monitors(display) : 0;
        for (int i = 0; i < count; ++i) {
            GdkMonitor* monitor = gdk_display_get_monitor(display, i);
            GdkRectangle bounds, work;
            gdk_monitor_get_geometry(monitor, &bounds);
            gdk_monitor_get_workarea(monitor, &work);
            monitors.push_back({ { bounds.x, bounds.y, bounds.x + bounds.width, bounds.y + bounds.height },
                { work.x, work.y, work.x + work.width, work.y + work.height } });
        }
        return monitors;
    }

    int WindowScale(HWND hwnd) override
    {
        Native* native = Find(hwnd);
        return native ? native->scale : 1;
    }

    cairo_surface_t* CaptureScreen(const RECT& rect) override
    {
        Flush();
        GdkWindow* root = gdk_get_default_root_window();
        const int scale = std::max(1, gdk_window_get_scale_factor(root));
        cairo_surface_t* image
            = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Width(rect) * scale, Height(rect) * scale);
        cairo_surface_set_device_scale(image, scale, scale);
        // GDK keeps one cairo surface of the root window for the life of the process,
        // and cairo mirrors a drawable it has once read and afterwards answers from the
        // mirror, which follows only what was drawn through that surface. Other windows
        // change the screen behind its back, so every capture reads the X server
        // through a surface of its own.
        Display* display = GDK_WINDOW_XDISPLAY(root);
        Screen* screen = gdk_x11_screen_get_xscreen(gdk_window_get_screen(root));
        cairo_surface_t* source = cairo_xlib_surface_create(display, GDK_WINDOW_XID(root),
            gdk_x11_visual_get_xvisual(gdk_window_get_visual(root)), WidthOfScreen(screen), HeightOfScreen(screen));
        cairo_surface_set_device_scale(source, scale, scale);
        cairo_t* cr = cairo_create(image);
        cairo_set_source_surface(cr, source, -rect.left, -rect.top);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(source);
        return image;
    }

    InputSimulator& Simulator() override { return *this; }

    std::unique_ptr<NativeTextEntry> CreateTextEntry(HWND hwnd, NativeTextEntryEvents& events) override
    {
        Native* native = Find(hwnd);
        return native ? MakeGtkTextEntry(native->window, events) : nullptr;
    }

    void Wait(std::optional<uint64_t> deadlineMs) override
    {
        if (ReportDirectFrames(FrameReport::AfterMainLoopTurn))
            return;
        const gint64 nowUs = g_get_monotonic_time();
        std::optional<gint64> wakeUpUs = NextDirectFrameReportUs();
        if (deadlineMs) {
            const uint64_t now = CurrentClock().NowMs();
            const gint64 deadlineUs = *deadlineMs <= now
                ? nowUs
                : nowUs + static_cast<gint64>(std::min<uint64_t>(*deadlineMs - now, G_MAXUINT)) * 1000;
            wakeUpUs = std::min(wakeUpUs.value_or(deadlineUs), deadlineUs);
        }
        if (wakeUpUs && *wakeUpUs <= nowUs) {
            g_main_context_iteration(nullptr, FALSE);
        } else {
            m_wakeUp->atUs = wakeUpUs.value_or(-1);
            g_main_context_iteration(nullptr, TRUE);
            m_wakeUp->atUs = -1;
        }
        ++m_iterations;
        ReportDirectFrames(FrameReport::WhenDue);
    }

    void Flush() override
    {
        gdk_display_flush(gdk_display_get_default());
        for (int i = 0; i < kMaxFlushIterations && g_main_context_iteration(nullptr, FALSE); ++i) {
        }
        ++m_iterations;
        ReportDirectFrames(FrameReport::WhenDue);
    }

    void Wake() override { g_main_context_wakeup(nullptr); }

    // InputSimulator: XTest makes the X server produce the events as if a device had,
    // so they reach GTK through the same input extension as a user's.
    void MoveMouse(POINT screenPoint) override
    {
        if (Display* display = TestDisplay()) {
            XTestFakeMotionEvent(display, -1, screenPoint.x, screenPoint.y, CurrentTime);
            XFlush(display);
        }
    }

    void Button(MouseButton button, KeyDirection direction) override
    {
        const unsigned number = button == MouseButton::Left ? 1 : button == MouseButton::Middle ? 2 : 3;
        FakeButton(number, direction == KeyDirection::Down);
    }

    void Wheel(int delta) override
    {
        // X reports wheel notches as presses of buttons 4 (away) and 5 (towards).
        for (int notches = std::abs(delta) / WHEEL_DELTA; notches > 0; --notches) {
            FakeButton(delta > 0 ? 4 : 5, true);
            FakeButton(delta > 0 ? 4 : 5, false);
        }
    }

    void Key(uint32_t keysym, uint32_t keycode, KeyDirection direction) override
    {
        Display* display = TestDisplay();
        if (!display)
            return;
        if (keycode == 0)
            keycode = XKeysymToKeycode(display, keysym);
        if (keycode == 0) {
            Log(LogLevel::Warning, "ui", "no key produces keysym 0x%x", keysym);
            return;
        }
        XTestFakeKeyEvent(display, keycode, direction == KeyDirection::Down, CurrentTime);
        XFlush(display);
    }

private:
    // Xlib waits before each write until the socket to the X server has room, which a
    // local socket reports only while less than a quarter of its send buffer is in
    // flight. A frame of changed keys is a few hundred kilobytes of pixels, so with the
    // usual buffer the UI thread slept once or more per frame until the server had read
    // them. A buffer that holds about two such frames lets the frame go out in one piece
    // and still holds the program back when the server falls behind. The system caps
    // the size (net.core.wmem_max); the buffer then stays as large as it allows.
    static void WidenXSendBuffer()
    {
        GdkDisplay* display = gdk_display_get_default();
        if (!display || !GDK_IS_X11_DISPLAY(display))
            return;
        const int fd = ConnectionNumber(GDK_DISPLAY_XDISPLAY(display));
        int size = kXSendBufferBytes;
        if (::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size) != 0) {
            Log(LogLevel::Debug, "ui", "the send buffer to the X server stays as it is: %s", std::strerror(errno));
            return;
        }
        socklen_t length = sizeof size;
        if (::getsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, &length) == 0)
            Log(LogLevel::Debug, "ui", "send buffer to the X server: %d bytes", size);
    }

    Native* Find(HWND hwnd)
    {
        auto it = m_windows.find(hwnd);
        return it == m_windows.end() ? nullptr : it->second.get();
    }

    static gint64 RefreshIntervalUs(const Native& native)
    {
        GdkFrameClock* clock = gdk_window_get_frame_clock(gtk_widget_get_window(native.window));
        gint64 interval = 0, presentation = 0;
        gdk_frame_clock_get_refresh_info(clock, gdk_frame_clock_get_frame_time(clock), &interval, &presentation);
        return interval > 0 ? interval : kUsualRefreshUs;
    }

    // When Wait is to report the next frame pushed straight to X.
    std::optional<gint64> NextDirectFrameReportUs() const
    {
        std::optional<gint64> next;
        for (const auto& [hwnd, native] : m_windows)
            if (native->directFrameDueUs)
                next = std::min(next.value_or(*native->directFrameDueUs), *native->directFrameDueUs);
        return next ? std::optional(*next - kWakeUpGrainUs) : std::nullopt;
    }

    enum class FrameReport { WhenDue, AfterMainLoopTurn };

    // Reports the frames pushed straight to X whose time has come; AfterMainLoopTurn
    // only those of windows whose last frame came before the main loop's latest turn.
    bool ReportDirectFrames(FrameReport when)
    {
        const gint64 nowUs = g_get_monotonic_time();
        bool reported = false;
        for (const auto& [hwnd, native] : m_windows) {
            if (!native->directFrameDueUs || *native->directFrameDueUs - kWakeUpGrainUs > nowUs)
                continue;
            if (when == FrameReport::AfterMainLoopTurn && native->iterationsAtLastFrame == m_iterations)
                continue;
            FrameShown(*native);
            reported = true;
        }
        return reported;
    }

    Display* TestDisplay()
    {
        GdkDisplay* display = gdk_display_get_default();
        if (!display || !GDK_IS_X11_DISPLAY(display))
            return nullptr;
        Display* xdisplay = GDK_DISPLAY_XDISPLAY(display);
        int event, error, major, minor;
        if (!m_xtestChecked) {
            m_xtestChecked = true;
            m_xtest = XTestQueryExtension(xdisplay, &event, &error, &major, &minor);
            if (!m_xtest)
                Log(LogLevel::Error, "ui", "the X server has no XTEST extension; simulated input is dropped");
        }
        return m_xtest ? xdisplay : nullptr;
    }

    void FakeButton(unsigned number, bool down)
    {
        if (Display* display = TestDisplay()) {
            XTestFakeButtonEvent(display, number, down, CurrentTime);
            XFlush(display);
        }
    }

    static void ApplyStyles(Native& native, const NativeWindowState& state)
    {
        // A transparent window lets the pointer through to whatever lies below it, as
        // a drag image following the pointer must.
        if (state.exStyle & WS_EX_TRANSPARENT) {
            cairo_region_t* nothing = cairo_region_create();
            gtk_widget_input_shape_combine_region(native.window, nothing);
            cairo_region_destroy(nothing);
        } else {
            gtk_widget_input_shape_combine_region(native.window, nullptr);
        }
        GtkWindow* window = GTK_WINDOW(native.window);
        if (state.child)
            return;
        // Tool windows and owned windows stay out of the task bar, as on Windows.
        const bool hidden = ((state.exStyle & WS_EX_TOOLWINDOW) || state.owner) && !(state.exStyle & WS_EX_APPWINDOW);
        gtk_window_set_skip_taskbar_hint(window, hidden);
        gtk_window_set_skip_pager_hint(window, hidden);
        gtk_window_set_keep_above(window, (state.exStyle & WS_EX_TOPMOST) != 0);
        const bool focusable = !(state.exStyle & WS_EX_NOACTIVATE);
        gtk_window_set_accept_focus(window, focusable);
        gtk_window_set_focus_on_map(window, focusable);
    }

    static void SetDoubleBuffered(GtkWidget* window, bool buffered)
    {
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        gtk_widget_set_double_buffered(window, buffered);
        G_GNUC_END_IGNORE_DEPRECATIONS
    }

    static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, Native* native)
    {
        if (native->firstDraw) {
            native->firstDraw = false;
            SetDoubleBuffered(widget, true);
            // Unbuffered, cairo's own upload of an image to the window shows nothing on
            // some servers (Xvfb among them); the presenter's requests do. Where it cannot
            // take the image, the window is drawn again, buffered.
            const RECT client { 0, 0, gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget) };
            if (!native->image || !native->presenter->Push(native->image, std::span(&client, 1))) {
                gtk_widget_queue_draw(widget);
                return TRUE;
            }
            native->drawn = native->shown;
            PaintTextEntries(widget, cr);
            return TRUE;
        }
        native->drawn = native->shown;
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        if (native->image)
            cairo_set_source_surface(cr, native->image, 0, 0);
        else
            cairo_set_source_rgba(cr, 0, 0, 0, 0);
        cairo_paint(cr);
        PaintTextEntries(widget, cr);
        return TRUE;
    }

    // Text entries lie over the window's image.
    static void PaintTextEntries(GtkWidget* widget, cairo_t* cr)
    {
        if (GtkWidget* entries = gtk_bin_get_child(GTK_BIN(widget))) {
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            gtk_container_propagate_draw(GTK_CONTAINER(widget), entries, cr);
        }
    }

    static gboolean OnMotion(GtkWidget*, GdkEventMotion* event, Native* native)
    {
        if (native->moveDrag && !(event->state & GDK_BUTTON1_MASK))
            native->moveDrag = false;
        native->backend->m_sink->OnPointerMove(native->hwnd, RootPoint(event->x_root, event->y_root),
            ModifiersOf(event->state));
        return TRUE;
    }

    static gboolean OnButton(GtkWidget*, GdkEventButton* event, Native* native)
    {
        // Double clicks are recognised by the window system itself, from the presses.
        if (event->type != GDK_BUTTON_PRESS && event->type != GDK_BUTTON_RELEASE)
            return TRUE;
        const bool down = event->type == GDK_BUTTON_PRESS;
        if (!down)
            native->moveDrag = false;
        else
            DropTextEntryFocus(native->window);
        if (event->button >= 4 && event->button <= 7)
            return TRUE; // legacy wheel buttons arrive as scroll events too
        const MouseButton button = event->button == 1 ? MouseButton::Left
            : event->button == 2                      ? MouseButton::Middle
                                                      : MouseButton::Right;
        native->backend->m_sink->OnPointerButton(native->hwnd, RootPoint(event->x_root, event->y_root), button,
            down ? KeyDirection::Down : KeyDirection::Up, ModifiersOf(event->state), event->time);
        return TRUE;
    }

    static gboolean OnScroll(GtkWidget*, GdkEventScroll* event, Native* native)
    {
        double notches = 0;
        if (event->direction == GDK_SCROLL_UP)
            notches = 1;
        else if (event->direction == GDK_SCROLL_DOWN)
            notches = -1;
        else if (event->direction == GDK_SCROLL_SMOOTH)
            notches = -event->delta_y;
        // Touchpads scroll in fractions of a notch; whole notches are handed on as
        // they add up.
        native->scrollRemainder += notches * WHEEL_DELTA;
        const int delta = static_cast<int>(native->scrollRemainder / WHEEL_DELTA) * WHEEL_DELTA;
        if (delta == 0)
            return TRUE;
        native->scrollRemainder -= delta;
        native->backend->m_sink->OnPointerWheel(native->hwnd, RootPoint(event->x_root, event->y_root), delta,
            ModifiersOf(event->state));
        return TRUE;
    }

    static gboolean OnKey(GtkWidget*, GdkEventKey* event, Native* native)
    {
        // GTK hands the key to the focused entry and its input method.
        if (TextEntryHasFocus(native->window))
            return FALSE;
        const bool down = event->type == GDK_KEY_PRESS;
        native->backend->m_sink->OnKey(native->hwnd, event->keyval, event->hardware_keycode,
            down ? KeyDirection::Down : KeyDirection::Up, down ? gdk_keyval_to_unicode(event->keyval) : 0,
            ModifiersOf(event->state));
        return TRUE;
    }

    static gboolean OnLeave(GtkWidget*, GdkEventCrossing* event, Native* native)
    {
        if (event->detail != GDK_NOTIFY_INFERIOR)
            native->backend->m_sink->OnPointerLeftWindow(native->hwnd);
        return FALSE;
    }

    static gboolean OnFocus(GtkWidget*, GdkEventFocus* event, Native* native)
    {
        const bool focused = event->in != 0;
        if (!native->backend->FocusEventOutdated(*native, focused))
            native->backend->m_sink->OnFocusChange(native->hwnd, focused);
        return FALSE;
    }

    // A focus event reaches us after the X server sent it; on a busy machine the
    // program may have given the keyboard to another of its windows meanwhile (a menu
    // opening its sub-menu), and acting on the old event would take it back. The event
    // is out of date when the server now has the focus at another window of ours (for
    // a gain) or back at this one (for a loss); a focus outside our windows leaves the
    // event to speak for itself.
    bool FocusEventOutdated(const Native& native, bool focused)
    {
        GdkDisplay* display = gdk_display_get_default();
        if (!display || !GDK_IS_X11_DISPLAY(display))
            return false;
        Window focus = None;
        int revertTo = 0;
        XGetInputFocus(GDK_DISPLAY_XDISPLAY(display), &focus, &revertTo);
        const Native* holder = nullptr;
        for (const auto& [hwnd, candidate] : m_windows)
            if (GdkWindow* window = gtk_widget_get_window(candidate->window); window && GDK_WINDOW_XID(window) == focus)
                holder = candidate.get();
        if (!holder)
            return false;
        return focused ? holder != &native : holder == &native;
    }

    static gboolean OnConfigure(GtkWidget*, GdkEventConfigure* event, Native* native)
    {
        if (native->moveDrag) {
            int x = 0, y = 0;
            gtk_window_get_position(GTK_WINDOW(native->window), &x, &y);
            native->state.screenRect = { x, y, x + event->width, y + event->height };
            native->backend->m_sink->OnConfigure(native->hwnd, native->state.screenRect);
        }
        return FALSE;
    }

    static gboolean OnWindowState(GtkWidget*, GdkEventWindowState* event, Native* native)
    {
        if (!(event->changed_mask & GDK_WINDOW_STATE_ICONIFIED))
            return FALSE;
        const bool iconified = (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
        if (iconified != native->iconified) {
            native->iconified = iconified;
            native->backend->m_sink->OnMinimizedChange(native->hwnd, iconified);
        }
        return FALSE;
    }

    static gboolean OnDelete(GtkWidget*, GdkEvent*, Native* native)
    {
        native->backend->m_sink->OnCloseRequest(native->hwnd);
        return TRUE;
    }

    static void FrameShown(Native& native)
    {
        if (!native.framePending)
            return;
        native.framePending = false;
        native.lastFrameUs = native.directFrameDueUs.value_or(g_get_monotonic_time());
        native.directFrameDueUs.reset();
        native.iterationsAtLastFrame = native.backend->m_iterations;
        // What waits for the frame may keep the main loop busy for a while; the frame's
        // last requests must not wait in the client's buffer behind it.
        gdk_display_flush(gtk_widget_get_display(native.window));
        native.backend->m_sink->OnFrame(native.hwnd);
    }

    static void OnAfterPaint(GdkFrameClock*, Native* native) { FrameShown(*native); }

    static void OnScaleChanged(GObject*, GParamSpec*, Native* native)
    {
        // The window paints again at the new scale.
        native->scale = std::max(1, gtk_widget_get_scale_factor(native->window));
        InvalidateRect(native->hwnd, nullptr, TRUE);
    }

    static void OnCompositedChanged(GdkScreen*, GtkBackend* backend) { backend->m_sink->OnCompositingChanged(); }

    EventSink* m_sink = nullptr;
    std::map<HWND, std::unique_ptr<Native>> m_windows;
    // Wakes Wait at its deadline.
    WakeUpSource* m_wakeUp = nullptr;
    // Turns of the main loop so far.
    uint64_t m_iterations = 0;
    bool m_xtestChecked = false;
    bool m_xtest = false;
};

} // namespace

std::unique_ptr<Backend> MakeGtkBackend() { return std::make_unique<GtkBackend>(); }

} // namespace Platform::Ui

// The offscreen back end: windows are images in memory, input comes from the test,
// time is the suite's clock (a virtual clock makes waits for timers instant).
#include "platform/core/Clock.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/RectMath.h"
#include "platform/ui/headless/HeadlessScreen.h"
#include "platform/ui/headless/HeadlessTextEntry.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

namespace Platform::Ui {
namespace {

// Gives the character a keysym types, or 0 when it types none; the result goes both to the shown
// text entry and to the sink's OnKey. Example: 0x41 gives 0x41, and 0x010020AC gives 0x20AC.
uint32_t KeysymToCharacter(uint32_t keysym)
{
    // Printable Latin-1 keysyms are their own code points; 0x7f through 0x9f fall outside both
    // ranges and yield 0 unless a case below names them.
    if ((keysym >= 0x20 && keysym <= 0x7e) || (keysym >= 0xa0 && keysym <= 0xff))
        return keysym;
    // With 0x01 in the top byte, the low 24 bits carry the code point, so characters past Latin-1,
    // including those above 0xFFFF, come through here.
    if ((keysym & 0xff000000) == 0x01000000)
        return keysym & 0x00ffffff;
    // Ten consecutive keysyms map to the digits; 0xffb5 gives '5'.
    if (keysym >= 0xffb0 && keysym <= 0xffb9)
        return '0' + (keysym - 0xffb0);
    // The rest map to control characters (backspace, tab, carriage return, escape) or ASCII
    // punctuation; tab and carriage return each come from two keysyms.
    switch (keysym) {
    case 0xff08:
        return 0x08;
    case 0xff09:
    case 0xfe20:
        return 0x09;
    case 0xff0d:
    case 0xff8d:
        return 0x0d;
    case 0xff1b:
        return 0x1b;
    case 0xff80:
        return ' ';
    case 0xffaa:
        return '*';
    case 0xffab:
        return '+';
    case 0xffad:
        return '-';
    case 0xffae:
        return '.';
    case 0xffaf:
        return '/';
    default:
        return 0;
    }
}

// One object is the back end, the test's screen controls and the input simulator, so Simulator()
// and Headless() hand out this same object, and all three share the window map, pointer and
// modifier counts.
class HeadlessBackend final : public Backend, public HeadlessScreen, public InputSimulator {
public:
    ~HeadlessBackend() override { Close(); }

    // Opening cannot fail and leaves the error string untouched; the sink kept here receives every
    // later event, so SetCompositing, CompleteFrame and the input methods need Open to have run
    // first.
    bool Open(EventSink& sink, std::string*) override
    {
        m_sink = &sink;
        return true;
    }

    void Close() override
    {
        // Each window holds one reference to its last presented image, released here.
        for (auto& [hwnd, native] : m_windows)
            if (native.image)
                cairo_surface_destroy(native.image);
        m_windows.clear();
        m_order.clear();
    }

    // m_order keeps creation order, which CaptureScreen uses to stack child windows and
    // SetWindowScale uses to repaint; the map's order by handle value would not give it.
    void CreateNative(const NativeWindowState& state) override
    {
        m_windows[state.hwnd].state = state;
        m_order.push_back(state.hwnd);
    }

    // operator[] creates an entry for an unknown handle, without adding it to m_order.
    void UpdateNative(const NativeWindowState& state) override { m_windows[state.hwnd].state = state; }

    // Unknown handles are ignored; otherwise the image reference is dropped and the window leaves
    // both the map and the stacking order.
    void DestroyNative(HWND hwnd) override
    {
        auto it = m_windows.find(hwnd);
        if (it == m_windows.end())
            return;
        if (it->second.image)
            cairo_surface_destroy(it->second.image);
        m_windows.erase(it);
        std::erase(m_order, hwnd);
    }

    void Raise(HWND) override {}
    void Activate(HWND) override {}
    // The headless screen sends every key to the focused window anyway.
    bool GrabKeyboard(HWND) override { return true; }
    void ReleaseKeyboard() override {}

    // Keeps a reference to the caller's surface rather than copying its pixels. False tells the
    // caller nothing will call back; with pacing on, the window is queued and true means it waits
    // for CompleteFrame's OnFrame.
    bool Present(HWND hwnd, cairo_surface_t* image, std::span<const RECT> dirty) override
    {
        auto it = m_windows.find(hwnd);
        if (it == m_windows.end())
            return false;
        // Taking the new reference before releasing the old one keeps a surface presented twice in
        // a row from losing its last reference in between.
        cairo_surface_reference(image);
        if (it->second.image)
            cairo_surface_destroy(it->second.image);
        it->second.image = image;
        it->second.lastDirty.assign(dirty.begin(), dirty.end());
        if (!m_paced)
            return false;
        m_framePending.push_back(hwnd);
        return true;
    }

    bool IsComposited() override { return m_composited; }

    void SetCursor(HWND, CursorShape) override {}
    void SetIcon(HWND, cairo_surface_t*) override {}
    void BeginMoveDrag(HWND, POINT) override {}

    std::optional<POINT> PointerPosition() override { return m_pointer; }
    std::vector<MonitorInfo> Monitors() override { return m_monitors; }
    int WindowScale(HWND) override { return m_scale; }

    cairo_surface_t* CaptureScreen(const RECT& rect) override
    {
        // The capture starts opaque black, so areas no window covers read as black.
        cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Width(rect), Height(rect));
        cairo_t* cr = cairo_create(screen);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        const std::vector<HWND> tops = GetTopLevelWindows();
        // The top-level list is walked backwards so its first window is painted last, on top; each
        // top-level is followed by its child windows in creation order, which puts children over
        // their owner.
        for (auto top = tops.rbegin(); top != tops.rend(); ++top) {
            Paint(cr, *top, rect);
            for (HWND hwnd : m_order)
                if (m_windows[hwnd].state.child && m_windows[hwnd].state.owner == *top)
                    Paint(cr, hwnd, rect);
        }
        cairo_destroy(cr);
        return screen;
    }

    InputSimulator& Simulator() override { return *this; }

    // The entry removes itself from m_entries when destroyed, so the list holds only live entries;
    // the callback captures this back end, so an entry must not outlive it.
    std::unique_ptr<NativeTextEntry> CreateTextEntry(HWND hwnd, NativeTextEntryEvents& events) override
    {
        auto entry = std::make_unique<HeadlessTextEntry>(hwnd, events, [this](HeadlessTextEntry* gone) {
            std::erase(m_entries, gone);
        });
        m_entries.push_back(entry.get());
        return entry;
    }

    bool CommitText(const std::string& text) override
    {
        HeadlessTextEntry* entry = ShownEntry();
        return entry && entry->Insert(text);
    }

    // Offsets the entry's client rectangle by its owner's screen rectangle. Example: client
    // (10,20,110,40) in a window at (300,200) gives (310,220,410,240). Empty when no entry is
    // shown or its owner is unknown.
    RECT ShownTextEntryRect() override
    {
        HeadlessTextEntry* entry = ShownEntry();
        if (!entry)
            return {};
        const auto owner = m_windows.find(entry->Owner());
        if (owner == m_windows.end())
            return {};
        RECT rect = entry->ClientRect();
        const RECT& screen = owner->second.state.screenRect;
        return { rect.left + screen.left, rect.top + screen.top, rect.right + screen.left, rect.bottom + screen.top };
    }

    void Wait(std::optional<uint64_t> deadlineMs) override
    {
        // One queued idle action runs per call, and Wait then returns without sleeping and without
        // consuming a pending wake, so WhenIdle steps run in order, one per loop wait.
        if (!m_idle.empty()) {
            auto action = std::move(m_idle.front());
            m_idle.pop_front();
            action();
            return;
        }
        std::unique_lock lock(m_wakeMutex);
        // With a deadline and no wake pending, a virtual clock jumps straight to the deadline
        // (milliseconds times 1000 for its microseconds), with the lock released first.
        if (!m_woken && deadlineMs) {
            Clock& clock = CurrentClock();
            if (clock.IsVirtual()) {
                lock.unlock();
                clock.SleepUntilUs(*deadlineMs * 1000);
                return;
            }
            const uint64_t now = clock.NowMs();
            // A deadline already past returns at once; the wake flag is still cleared below.
            if (*deadlineMs > now)
                m_wake.wait_for(lock, std::chrono::milliseconds(*deadlineMs - now), [&] { return m_woken; });
        } else {
            // No deadline, or a wake already pending: the predicate makes a pending wake end the
            // wait at once.
            m_wake.wait(lock, [&] { return m_woken; });
        }
        // Clearing here consumes the wake, so one Wake ends at most one wait.
        m_woken = false;
    }

    void Flush() override {}

    void Wake() override
    {
        {
            // The flag is set under the mutex, so a Wake that comes before Wait starts waiting is
            // not lost.
            std::lock_guard lock(m_wakeMutex);
            m_woken = true;
        }
        m_wake.notify_all();
    }

    // HeadlessScreen.
    void SetMonitors(std::vector<MonitorInfo> monitors) override { m_monitors = std::move(monitors); }

    void SetWindowScale(int scale) override
    {
        // Scales below 1 become 1; every window is invalidated so it repaints at the new scale.
        m_scale = std::max(1, scale);
        for (HWND hwnd : m_order)
            InvalidateRect(hwnd, nullptr, TRUE);
    }

    void SetCompositing(bool composited) override
    {
        // The sink hears only of a real change; repeating the current setting sends nothing.
        if (m_composited == composited)
            return;
        m_composited = composited;
        m_sink->OnCompositingChanged();
    }

    void SetFramePacing(bool paced) override { m_paced = paced; }

    void CompleteFrame() override
    {
        std::vector<HWND> shown;
        // The pending list is swapped out first, so windows that present again during OnFrame wait
        // for the next CompleteFrame, and the loop never walks a vector being appended to.
        shown.swap(m_framePending);
        for (HWND hwnd : shown)
            m_sink->OnFrame(hwnd);
    }

    std::vector<RECT> LastPresentedParts(HWND hwnd) override
    {
        auto it = m_windows.find(hwnd);
        return it == m_windows.end() ? std::vector<RECT> {} : it->second.lastDirty;
    }

    void WhenIdle(std::function<void()> action) override { m_idle.push_back(std::move(action)); }

    uint32_t PresentedPixel(HWND hwnd, POINT point) override
    {
        auto it = m_windows.find(hwnd);
        cairo_surface_t* image = it == m_windows.end() ? nullptr : it->second.image;
        if (!image)
            return 0;
        // The client point is logical; a scaled image holds scale x scale pixels for it.
        double scale = 1, unused = 1;
        // Only the horizontal scale is used, for both axes.
        cairo_surface_get_device_scale(image, &scale, &unused);
        const int x = static_cast<int>(point.x * scale);
        const int y = static_cast<int>(point.y * scale);
        if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(image) || y >= cairo_image_surface_get_height(image))
            return 0;
        // Flushing before reading the raw data makes pending drawing land in it.
        cairo_surface_flush(image);
        // Rows are stride bytes apart, which may be more than width times 4.
        const auto* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
        const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
        const uint32_t alpha = pixel >> 24;
        // A fully transparent pixel gives 0, which also spares the division by alpha.
        if (alpha == 0)
            return 0;
        uint32_t out = alpha << 24;
        for (int shift = 0; shift < 24; shift += 8)
            out |= std::min<uint32_t>(255, (((pixel >> shift) & 0xFF) * 255 + alpha / 2) / alpha) << shift;
        return out;
    }

    // InputSimulator.
    void MoveMouse(POINT screenPoint) override
    {
        m_pointer = screenPoint;
        // Pointer events go out with no window, leaving hit-testing to the sink; the kept position
        // is used by Button and Wheel.
        m_sink->OnPointerMove(nullptr, screenPoint, Modifiers());
    }

    void Button(MouseButton button, KeyDirection direction) override
    {
        // The shown entry takes presses on itself (placing its caret), as a native
        // entry would; a press elsewhere takes its focus away.
        if (HeadlessTextEntry* entry = ShownEntry()) {
            const RECT rect = ShownTextEntryRect();
            // Presses and releases inside the entry are swallowed; only a press outside takes its
            // focus, and that button still reaches the sink.
            const bool inside = m_pointer.x >= rect.left && m_pointer.x < rect.right && m_pointer.y >= rect.top
                && m_pointer.y < rect.bottom;
            if (inside)
                return;
            if (direction == KeyDirection::Down)
                entry->LoseFocus();
        }
        m_sink->OnPointerButton(nullptr, m_pointer, button, direction, Modifiers(), 0);
    }

    void Wheel(int delta) override { m_sink->OnPointerWheel(nullptr, m_pointer, delta, Modifiers()); }

    void Key(uint32_t keysym, uint32_t keycode, KeyDirection direction) override
    {
        // OnKey gets the modifiers from before this key, so a Shift press is reported without
        // Shift and its release with it.
        const unsigned before = Modifiers();
        const bool down = direction == KeyDirection::Down;
        switch (keysym) {
        case 0xffe1:
        case 0xffe2:
            // Counters, not flags: with both Shift keys held, releasing one leaves Shift on.
            m_shift += down ? 1 : -1;
            break;
        case 0xffe3:
        case 0xffe4:
            m_control += down ? 1 : -1;
            break;
        case 0xffe9:
        case 0xffea:
            m_alt += down ? 1 : -1;
            break;
        default:
            break;
        }
        // Only presses go to the shown entry, with the modifiers after this key; a key it takes
        // does not reach the sink, while releases always do, with character 0.
        if (HeadlessTextEntry* entry = ShownEntry(); entry && down)
            if (entry->TakeKey(keysym, KeysymToCharacter(keysym), Modifiers()))
                return;
        m_sink->OnKey(nullptr, keysym, keycode, direction, down ? KeysymToCharacter(keysym) : 0, before);
    }

private:
    struct Native {
        NativeWindowState state;
        cairo_surface_t* image = nullptr;
        std::vector<RECT> lastDirty;
    };

    // The entry shown last has the keyboard focus.
    HeadlessTextEntry* ShownEntry()
    {
        // Scans from the most recently created entry, so among several shown entries the newest
        // one wins.
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
            if ((*it)->IsShown())
                return *it;
        return nullptr;
    }

    unsigned Modifiers() const
    {
        return (m_shift > 0 ? kModShift : 0) | (m_control > 0 ? kModControl : 0) | (m_alt > 0 ? kModAlt : 0);
    }

    void Paint(cairo_t* cr, HWND hwnd, const RECT& area)
    {
        // Hidden, minimized and never-presented windows are skipped; the image is placed at the
        // window's screen position relative to the captured area, e.g. a window at (100,50) in an
        // area starting at (40,0) lands at (60,50).
        const Native& native = m_windows[hwnd];
        if (!native.state.visible || native.state.minimized || !native.image)
            return;
        cairo_set_source_surface(cr, native.image, native.state.screenRect.left - area.left,
            native.state.screenRect.top - area.top);
        cairo_paint(cr);
    }

    EventSink* m_sink = nullptr;
    std::map<HWND, Native> m_windows;
    std::vector<HWND> m_order;
    // The default single 1920 x 1080 monitor, whose second rectangle stops 40 pixels short at the
    // bottom.
    std::vector<MonitorInfo> m_monitors { { { 0, 0, 1920, 1080 }, { 0, 0, 1920, 1040 } } };
    std::deque<std::function<void()>> m_idle;
    int m_scale = 1;
    bool m_composited = true;
    bool m_paced = false;
    std::vector<HWND> m_framePending;
    std::mutex m_wakeMutex;
    std::condition_variable m_wake;
    bool m_woken = false;
    POINT m_pointer;
    int m_shift = 0;
    int m_control = 0;
    int m_alt = 0;
    std::vector<HeadlessTextEntry*> m_entries;
};

} // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

HeadlessScreen* Headless()
{
    Desktop* desktop = Desktop::Current();
    // Null without a current desktop, or when the desktop's back end is not this one.
    return desktop ? dynamic_cast<HeadlessScreen*>(&desktop->Native()) : nullptr;
}

} // namespace Platform::Ui

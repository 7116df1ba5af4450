#pragma once

#include "platform/ui/Backend.h"
#include "platform/ui/UpdateRegion.h"

#include <mutex>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace Platform::Ui {

// What BeginPaint is to repaint: the parts, and area around all of them.
struct PaintRequest {
    RECT area;
    std::vector<RECT> parts;
    bool erase = false;
};

// The windows' pictures: update regions, the image each window painted, the image the
// screen shows (layered attributes applied), presentation and frame pacing. m_mutex
// guards the update regions, which InvalidateRect changes from any thread; images,
// layered attributes and frame state belong to the UI thread.
class Compositor {
public:
    explicit Compositor(Backend& backend)
        : m_backend(backend)
    {
    }
    ~Compositor();
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    void AddWindow(HWND hwnd);
    void RemoveWindow(HWND hwnd);

    // Any thread. rect null: the whole client area. False for an unknown window.
    bool Invalidate(HWND hwnd, const RECT* rect, bool erase);

    // UI thread. client: the window's client rectangle now.
    bool Validate(HWND hwnd, const RECT* rect, const RECT& client);
    // The pending update clipped to the client area; empty when there is none.
    RECT PendingUpdate(HWND hwnd, const RECT& client);
    bool HasUpdate(HWND hwnd);
    // Hands the pending update to a paint and clears it.
    PaintRequest TakeUpdate(HWND hwnd, const RECT& client);

    // The window's paint surface at width x height logical pixels and scale device
    // pixels per logical pixel; what was painted before is kept.
    cairo_surface_t* PaintSurface(HWND hwnd, int width, int height, int scale);
    bool IsPaintSurface(HWND hwnd, cairo_surface_t* surface);
    // Composes the painted parts into the presented image and hands them to the screen;
    // a layered window is presented whole, others only in the parts.
    void Present(HWND hwnd, std::span<const RECT> parts, DWORD exStyle, bool native);
    void PresentAll(HWND hwnd, DWORD exStyle, bool native);
    void SetLayeredAttributes(HWND hwnd, COLORREF colorKey, BYTE alpha, DWORD flags);
    // What the screen shows of the window; null before its first paint.
    cairo_surface_t* Presented(HWND hwnd);

    // Frame pacing: after presenting, a window paints again only once the screen has
    // shown a frame (or the frame is overdue), so invalidations in between add up
    // into one WM_PAINT.
    bool MayPaint(HWND hwnd, uint64_t nowMs);
    void FrameShown(HWND hwnd);
    // When an overdue frame frees a window that waits for one; frees those already
    // overdue.
    std::optional<uint64_t> NextFrameDue(uint64_t nowMs);
    bool FrameOnItsWay(HWND hwnd);
    // Keeps msg until the window's next frame is shown or overdue, or the window presents
    // without a frame to wait for. A removed window's messages are dropped.
    void HoldUntilFrame(HWND hwnd, const MSG& msg);
    // The messages whose frame has come, in the order they were held.
    std::vector<MSG> TakeReleased();

private:
    struct Images {
        cairo_surface_t* painted = nullptr;
        cairo_surface_t* presented = nullptr;
        // presented is the back end's own image (CreatePresentImage).
        bool presentedShared = false;
        DWORD layeredFlags = 0;
        COLORREF colorKey = 0;
        BYTE alpha = 255;
        std::optional<uint64_t> frameDueMs;
        // Held for the next frame presented, and for the frame on its way.
        std::vector<MSG> untilPresent;
        std::vector<MSG> untilShown;
    };
    struct Update {
        bool erase = false;
        UpdateRegion region;
    };

    // True when the presented image was made anew, and so composed whole.
    bool Compose(HWND hwnd, Images& images, std::span<const RECT> parts, DWORD exStyle);
    // area in device pixels.
    void ComposeArea(Images& images, const RECT& area, DWORD exStyle);
    void EndFrame(Images& images);
    void Release(std::vector<MSG>& held);

    Backend& m_backend;
    std::unordered_map<HWND, Images> m_images;
    std::vector<MSG> m_released;
    // What Present hands to the screen; kept to spare an allocation per frame.
    std::vector<RECT> m_shown;
    std::mutex m_mutex;
    std::unordered_map<HWND, Update> m_updates;
};

} // namespace Platform::Ui

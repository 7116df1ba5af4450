// Painting on behalf of the window procedures: WM_PAINT surfaces, presenting what was
// painted, layered window attributes, and the show and hide animation.
#include "platform/core/Clock.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/RectMath.h"

#include <algorithm>

namespace Platform::Ui {
namespace {

// A duration of 200 ms gives 200 / 16 = 12 steps, drawn as 13 frames with i running from 0 to 12.
constexpr uint32_t kAnimationFrameMs = 16;

// This returns null off the UI thread, so every wrapper that uses it fails when called from
// another thread.
Desktop* UiDesktop()
{
    Desktop* desktop = Desktop::Current();
    return desktop && desktop->OnUiThread() ? desktop : nullptr;
}

// The client area in the window's own coordinates, with its origin at 0,0 and the size of the
// window rectangle.
RECT ClientOf(const WindowRecord& record) { return { 0, 0, Width(record.rect), Height(record.rect) }; }

// The part of a window shown after `done` of `steps` animation steps, and where the
// image is drawn for it: a roll uncovers the image in place, a slide moves it in.
void AnimationFrame(cairo_t* cr, cairo_surface_t* image, int width, int height, DWORD flags, int done, int steps)
{
    // Take height 100, done 3 and steps 12: h is 25. For a downward slide, dy is 25 - 100 = -75,
    // so image rows 75 to 100 show in window rows 0 to 25. AW_VER_NEGATIVE instead puts the strip
    // at y = 75.
    double x = 0, y = 0, w = width, h = height, dx = 0, dy = 0;
    const bool slide = flags & AW_SLIDE;
    if (flags & (AW_VER_POSITIVE | AW_VER_NEGATIVE)) {
        h = static_cast<double>(height) * done / steps;
        if (flags & AW_VER_NEGATIVE)
            y = height - h;
        if (slide)
            dy = (flags & AW_VER_NEGATIVE) ? height - h : h - height;
    }
    if (flags & (AW_HOR_POSITIVE | AW_HOR_NEGATIVE)) {
        w = static_cast<double>(width) * done / steps;
        if (flags & AW_HOR_NEGATIVE)
            x = width - w;
        if (slide)
            dx = (flags & AW_HOR_NEGATIVE) ? width - w : w - width;
    }
    // The SOURCE operator replaces pixels rather than blending, so the previous frame is cleared
    // to transparent.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 0, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_source_surface(cr, image, dx, dy);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

} // namespace

bool Desktop::Invalidate(HWND hwnd, const RECT* rect, bool erase)
{
    if (!m_compositor.Invalidate(hwnd, rect, erase))
        return false;
    // Only callers off the UI thread wake the back end after an area is marked invalid.
    if (!OnUiThread())
        m_backend->Wake();
    return true;
}

int Desktop::ScaleOf(HWND hwnd)
{
    WindowRecord* record = m_windows.Find(hwnd);
    // The scale is at least 1, and windows without a native counterpart always use 1.
    return record && record->native ? std::max(1, m_backend->WindowScale(hwnd)) : 1;
}

cairo_t* Desktop::BeginPaint(HWND hwnd, PAINTSTRUCT* paint)
{
    WindowRecord* record = m_windows.Find(hwnd);
    if (!record || !paint)
        return nullptr;
    const PaintRequest request = m_compositor.TakeUpdate(hwnd, ClientOf(*record));
    cairo_surface_t* surface
        = m_compositor.PaintSurface(hwnd, Width(record->rect), Height(record->rect), ScaleOf(hwnd));
    cairo_t* cr = cairo_create(surface);
    // The clip is the union of the parts. With no parts the clip is empty, so nothing is drawn.
    for (const RECT& part : request.parts)
        cairo_rectangle(cr, part.left, part.top, Width(part), Height(part));
    cairo_clip(cr);
    paint->cr = cr;
    paint->surface = surface;
    paint->rcPaint = request.area;
    paint->rcParts = request.parts;
    paint->fErase = FALSE;
    // The context goes out as wParam. A nonzero reply means the handler erased the background, so
    // fErase is left FALSE.
    if (request.erase)
        paint->fErase = Send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(cr), 0) ? FALSE : TRUE;
    return cr;
}

bool Desktop::EndPaint(HWND hwnd, const PAINTSTRUCT* paint)
{
    if (!paint || !paint->cr)
        return false;
    // The context is destroyed before any check, so a false return still leaves paint->cr
    // unusable.
    cairo_destroy(paint->cr);
    WindowRecord* record = m_windows.Find(hwnd);
    if (!record || !m_compositor.IsPaintSurface(hwnd, paint->surface))
        return false;
    m_compositor.Present(hwnd, paint->rcParts, record->exStyle, record->native);
    return true;
}

void Desktop::PresentAll(HWND hwnd)
{
    if (WindowRecord* record = m_windows.Find(hwnd))
        m_compositor.PresentAll(hwnd, record->exStyle, record->native);
}

bool Desktop::Animate(HWND hwnd, DWORD durationMs, DWORD flags)
{
    WindowRecord* record = m_windows.Find(hwnd);
    if (!record)
        return false;
    const bool hide = flags & AW_HIDE;
    // A window is animated only when the call changes its visibility: hiding a hidden window, or
    // showing a visible one, fails.
    if (hide != bool(record->style & WS_VISIBLE))
        return false;
    if (!hide) {
        // The window paints itself before it appears, so every frame has its image.
        Invalidate(hwnd, nullptr, TRUE);
        Send(hwnd, WM_PAINT, 0, 0);
        // WM_PAINT may have destroyed the window, so the record is looked up again.
        if (!(record = m_windows.Find(hwnd)))
            return false;
    }
    const int width = Width(record->rect);
    const int height = Height(record->rect);
    const int scale = ScaleOf(hwnd);
    // This makes sure there is a presented image for the frames to copy.
    if (!m_compositor.Presented(hwnd)) {
        m_compositor.PaintSurface(hwnd, width, height, scale);
        PresentAll(hwnd);
    }
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * scale, height * scale);
    cairo_surface_set_device_scale(frame, scale, scale);
    // A duration of 0 still gives 1 step, which means two frames.
    const int steps = std::max<int>(1, static_cast<int>(durationMs / kAnimationFrameMs));
    for (int i = 0; i <= steps; ++i) {
        cairo_t* cr = cairo_create(frame);
        // When hiding, done counts down from steps to 0, so the window shrinks away.
        AnimationFrame(cr, m_compositor.Presented(hwnd), width, height, flags, hide ? steps - i : i, steps);
        cairo_destroy(cr);
        cairo_surface_flush(frame);
        const RECT client = ClientOf(*record);
        m_backend->Present(hwnd, frame, std::span(&client, 1));
        // The window is shown without activation only after the first frame has been presented.
        if (i == 0 && !hide)
            ShowWindow(hwnd, SW_SHOWNA);
        // Showing the window or presenting a frame can destroy it. The loop then ends with record
        // null, and the call returns false.
        if (!(record = m_windows.Find(hwnd)))
            break;
        m_backend->Flush();
        if (i < steps)
            WaitAtLeastMs(kAnimationFrameMs);
    }
    if (hide && record)
        ShowWindow(hwnd, SW_HIDE);
    // After the last frame, the full painted image is presented again for native windows.
    if ((record = m_windows.Find(hwnd)) && m_compositor.Presented(hwnd) && record->native) {
        const RECT client = ClientOf(*record);
        m_backend->Present(hwnd, m_compositor.Presented(hwnd), std::span(&client, 1));
    }
    cairo_surface_destroy(frame);
    return record != nullptr;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    Desktop* desktop = Desktop::Current();
    // Unlike the other wrappers, this one does not require the UI thread.
    return desktop && desktop->Invalidate(hwnd, rect, erase);
}

BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    Desktop* desktop = UiDesktop();
    WindowRecord* record = desktop ? desktop->Windows().Find(hwnd) : nullptr;
    return record && desktop->Pictures().Validate(hwnd, rect, ClientOf(*record));
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL)
{
    Desktop* desktop = UiDesktop();
    WindowRecord* record = desktop ? desktop->Windows().Find(hwnd) : nullptr;
    if (!record)
        return FALSE;
    const RECT pending = desktop->Pictures().PendingUpdate(hwnd, ClientOf(*record));
    if (rect)
        *rect = pending;
    // The result is TRUE only when some area is still waiting to be painted.
    return !IsEmpty(pending);
}

BOOL UpdateWindow(HWND hwnd)
{
    Desktop* desktop = UiDesktop();
    if (!desktop || !desktop->Windows().Find(hwnd))
        return FALSE;
    // WM_PAINT is sent synchronously only when an update is pending and the window tree is
    // visible. The call returns TRUE either way.
    if (GetUpdateRect(hwnd, nullptr, FALSE) && desktop->Windows().IsVisibleTree(hwnd))
        desktop->Send(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

cairo_t* BeginPaint(HWND hwnd, PAINTSTRUCT* paint)
{
    Desktop* desktop = UiDesktop();
    return desktop ? desktop->BeginPaint(hwnd, paint) : nullptr;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint)
{
    Desktop* desktop = UiDesktop();
    return desktop && desktop->EndPaint(hwnd, paint);
}

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF colorKey, BYTE alpha, DWORD flags)
{
    Desktop* desktop = UiDesktop();
    WindowRecord* record = desktop ? desktop->Windows().Find(hwnd) : nullptr;
    if (!record || !(record->exStyle & WS_EX_LAYERED))
        return FALSE;
    desktop->Pictures().SetLayeredAttributes(hwnd, colorKey, alpha, flags);
    // The whole window is presented again so that the new attributes take effect at once.
    desktop->PresentAll(hwnd);
    return TRUE;
}

BOOL IsScreenComposited()
{
    Desktop* desktop = UiDesktop();
    return desktop && desktop->Native().IsComposited();
}

BOOL AnimateWindow(HWND hwnd, DWORD durationMs, DWORD flags)
{
    Desktop* desktop = UiDesktop();
    return desktop && desktop->Animate(hwnd, durationMs, flags);
}

cairo_surface_t* CaptureScreen(const RECT& rect)
{
    Desktop* desktop = UiDesktop();
    return desktop ? desktop->Native().CaptureScreen(rect) : nullptr;
}

} // namespace Platform::Ui

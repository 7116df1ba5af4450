// Invalid areas, WM_PAINT surfaces, presenting painted images (layered windows
// included) and the show and hide animation.
#include "platform/core/Clock.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/RectMath.h"

#include <algorithm>

namespace Platform::Ui {
namespace {

// Stands for "the whole client area" in an update area recorded by a thread that must
// not read the window's size; clipped when the area is used.
constexpr RECT kEverything { -(1 << 28), -(1 << 28), 1 << 28, 1 << 28 };
constexpr uint32_t kAnimationFrameMs = 16;

Desktop* UiDesktop()
{
    Desktop* desktop = Desktop::Current();
    return desktop && desktop->OnUiThread() ? desktop : nullptr;
}

RECT ClientOf(const WindowRecord& record) { return { 0, 0, Width(record.rect), Height(record.rect) }; }

cairo_surface_t* EnsureImage(cairo_surface_t*& image, int width, int height, bool keepContent)
{
    if (image && cairo_image_surface_get_width(image) == width && cairo_image_surface_get_height(image) == height)
        return image;
    cairo_surface_t* fresh = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (image && keepContent) {
        cairo_t* cr = cairo_create(fresh);
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    if (image)
        cairo_surface_destroy(image);
    image = fresh;
    return image;
}

uint32_t ScaleAlpha(uint32_t pixel, BYTE alpha)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= ((((pixel >> shift) & 0xFF) * alpha + 127) / 255) << shift;
    return out;
}

// The part of a window shown after `done` of `steps` animation steps, and where the
// image is drawn for it: a roll uncovers the image in place, a slide moves it in.
void AnimationFrame(cairo_t* cr, cairo_surface_t* image, int width, int height, DWORD flags, int done, int steps)
{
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
    {
        std::lock_guard lock(m_mutex);
        auto it = m_windows.find(hwnd);
        if (it == m_windows.end())
            return false;
        WindowRecord& record = *it->second;
        const RECT area = rect ? *rect : kEverything;
        if (IsEmpty(area))
            return true;
        record.update = record.hasUpdate ? Union(record.update, area) : area;
        record.hasUpdate = true;
        record.eraseUpdate = record.eraseUpdate || erase;
    }
    if (!OnUiThread())
        m_backend->Wake();
    return true;
}

bool Desktop::Validate(HWND hwnd, const RECT* rect)
{
    std::lock_guard lock(m_mutex);
    auto it = m_windows.find(hwnd);
    if (it == m_windows.end())
        return false;
    WindowRecord& record = *it->second;
    const RECT pending = Intersect(record.update, ClientOf(record));
    // Only an area that covers everything pending clears it; a partial validation
    // leaves the whole update, which repaints a little more than needed.
    if (!rect || Intersect(pending, *rect) == pending)
        record.hasUpdate = false;
    return true;
}

bool Desktop::UpdateRect(HWND hwnd, RECT* rect)
{
    std::lock_guard lock(m_mutex);
    auto it = m_windows.find(hwnd);
    if (it == m_windows.end())
        return false;
    WindowRecord& record = *it->second;
    const RECT pending = record.hasUpdate ? Intersect(record.update, ClientOf(record)) : RECT {};
    if (rect)
        *rect = pending;
    return !IsEmpty(pending);
}

cairo_t* Desktop::BeginPaint(HWND hwnd, PAINTSTRUCT* paint)
{
    WindowRecord* record = Find(hwnd);
    if (!record || !paint)
        return nullptr;
    RECT area;
    bool erase;
    {
        std::lock_guard lock(m_mutex);
        area = record->hasUpdate ? Intersect(record->update, ClientOf(*record)) : RECT {};
        erase = record->eraseUpdate;
        record->hasUpdate = false;
        record->eraseUpdate = false;
    }
    cairo_surface_t* surface = EnsureImage(record->surface, Width(record->rect), Height(record->rect), true);
    cairo_t* cr = cairo_create(surface);
    cairo_rectangle(cr, area.left, area.top, Width(area), Height(area));
    cairo_clip(cr);
    paint->cr = cr;
    paint->surface = surface;
    paint->rcPaint = area;
    paint->fErase = FALSE;
    if (erase)
        paint->fErase = Send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(cr), 0) ? FALSE : TRUE;
    return cr;
}

bool Desktop::EndPaint(HWND hwnd, const PAINTSTRUCT* paint)
{
    if (!paint || !paint->cr)
        return false;
    cairo_destroy(paint->cr);
    WindowRecord* record = Find(hwnd);
    if (!record || record->surface != paint->surface)
        return false;
    cairo_surface_flush(record->surface);
    Compose(*record, paint->rcPaint);
    if (record->native)
        m_backend->Present(hwnd, record->presented, paint->rcPaint);
    return true;
}

void Desktop::Compose(WindowRecord& record, const RECT& requested)
{
    if (!record.surface)
        return;
    const int width = cairo_image_surface_get_width(record.surface);
    const int height = cairo_image_surface_get_height(record.surface);
    const bool fresh = !record.presented || cairo_image_surface_get_width(record.presented) != width
        || cairo_image_surface_get_height(record.presented) != height;
    EnsureImage(record.presented, width, height, false);
    const RECT area = fresh ? RECT { 0, 0, width, height } : Intersect(requested, { 0, 0, width, height });

    cairo_surface_flush(record.presented);
    const int stride = cairo_image_surface_get_stride(record.surface);
    const unsigned char* source = cairo_image_surface_get_data(record.surface);
    unsigned char* target = cairo_image_surface_get_data(record.presented);
    const bool layered = record.exStyle & WS_EX_LAYERED;
    const bool keyed = layered && (record.layeredFlags & LWA_COLORKEY);
    const bool faded = layered && (record.layeredFlags & LWA_ALPHA) && record.alpha != 255;
    // The key is a COLORREF (red in the low byte); pixels are 0xAARRGGBB.
    const uint32_t key = ((record.colorKey & 0xFF) << 16) | (record.colorKey & 0xFF00) | ((record.colorKey >> 16) & 0xFF);
    for (int y = area.top; y < area.bottom; ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(source + y * stride);
        auto* out = reinterpret_cast<uint32_t*>(target + y * stride);
        for (int x = area.left; x < area.right; ++x) {
            uint32_t pixel = in[x];
            // A window that is not layered shows no alpha: its image is seen over
            // black. A colour-keyed one is opaque except for the key colour.
            if (!layered || keyed)
                pixel |= 0xFF000000;
            if (keyed && (pixel & 0xFFFFFF) == key)
                pixel = 0;
            if (faded)
                pixel = ScaleAlpha(pixel, record.alpha);
            out[x] = pixel;
        }
    }
    cairo_surface_mark_dirty(record.presented);
}

void Desktop::PresentAll(HWND hwnd)
{
    WindowRecord* record = Find(hwnd);
    if (!record || !record->surface)
        return;
    const RECT all = ClientOf(*record);
    Compose(*record, all);
    if (record->native)
        m_backend->Present(hwnd, record->presented, all);
}

bool Desktop::Animate(HWND hwnd, DWORD durationMs, DWORD flags)
{
    WindowRecord* record = Find(hwnd);
    if (!record)
        return false;
    const bool hide = flags & AW_HIDE;
    if (hide != bool(record->style & WS_VISIBLE))
        return false;
    if (!hide) {
        // The window paints itself before it appears, so every frame has its image.
        Invalidate(hwnd, nullptr, TRUE);
        Send(hwnd, WM_PAINT, 0, 0);
        if (!(record = Find(hwnd)))
            return false;
    }
    const int width = Width(record->rect);
    const int height = Height(record->rect);
    if (!record->presented) {
        EnsureImage(record->surface, width, height, true);
        PresentAll(hwnd);
    }
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    const int steps = std::max<int>(1, static_cast<int>(durationMs / kAnimationFrameMs));
    for (int i = 0; i <= steps; ++i) {
        cairo_t* cr = cairo_create(frame);
        AnimationFrame(cr, record->presented, width, height, flags, hide ? steps - i : i, steps);
        cairo_destroy(cr);
        cairo_surface_flush(frame);
        m_backend->Present(hwnd, frame, ClientOf(*record));
        if (i == 0 && !hide)
            ShowWindow(hwnd, SW_SHOWNA);
        if (!(record = Find(hwnd)))
            break;
        m_backend->Flush();
        if (i < steps)
            WaitAtLeastMs(kAnimationFrameMs);
    }
    if (hide && record)
        ShowWindow(hwnd, SW_HIDE);
    if ((record = Find(hwnd)) && record->presented && record->native)
        m_backend->Present(hwnd, record->presented, ClientOf(*record));
    cairo_surface_destroy(frame);
    return record != nullptr;
}

cairo_surface_t* Desktop::CaptureScreen(const RECT& rect) { return m_backend->CaptureScreen(rect); }

void Desktop::DropSurfaces(WindowRecord& record)
{
    if (record.surface)
        cairo_surface_destroy(record.surface);
    if (record.presented)
        cairo_surface_destroy(record.presented);
    record.surface = nullptr;
    record.presented = nullptr;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    Desktop* desktop = Desktop::Current();
    return desktop && desktop->Invalidate(hwnd, rect, erase);
}

BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    Desktop* desktop = Desktop::Current();
    return desktop && desktop->Validate(hwnd, rect);
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL)
{
    Desktop* desktop = Desktop::Current();
    return desktop && desktop->UpdateRect(hwnd, rect);
}

BOOL UpdateWindow(HWND hwnd)
{
    Desktop* desktop = UiDesktop();
    if (!desktop || !desktop->Find(hwnd))
        return FALSE;
    if (desktop->UpdateRect(hwnd, nullptr) && desktop->IsVisibleTree(hwnd))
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
    WindowRecord* record = desktop ? desktop->Find(hwnd) : nullptr;
    if (!record || !(record->exStyle & WS_EX_LAYERED))
        return FALSE;
    record->layeredFlags = flags & (LWA_ALPHA | LWA_COLORKEY);
    record->colorKey = colorKey & 0xFFFFFF;
    record->alpha = alpha;
    desktop->PresentAll(hwnd);
    return TRUE;
}

BOOL AnimateWindow(HWND hwnd, DWORD durationMs, DWORD flags)
{
    Desktop* desktop = UiDesktop();
    return desktop && desktop->Animate(hwnd, durationMs, flags);
}

cairo_surface_t* CaptureScreen(const RECT& rect)
{
    Desktop* desktop = UiDesktop();
    return desktop ? desktop->CaptureScreen(rect) : nullptr;
}

} // namespace Platform::Ui

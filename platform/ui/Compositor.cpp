#include "platform/ui/Compositor.h"

#include "platform/core/Clock.h"
#include "platform/ui/RectMath.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace Platform::Ui {
namespace {

// Stands for "the whole client area" in an update area recorded by a thread that must
// not read the window's size; clipped when the area is used.
constexpr RECT kEverything { -(1 << 28), -(1 << 28), 1 << 28, 1 << 28 };
// A layered window seen without a compositing manager is laid over the suite's dark
// window colour, so that its transparent parts look like a background, not noise.
constexpr uint32_t kOpaqueBackdrop = 0xFF323232;
// How long a window waits for the screen to show its last frame before it may paint
// again anyway (a frame clock that stopped, an unmapped window).
constexpr uint64_t kFrameTimeoutMs = 100;

// Images are kept at device resolution (scale device pixels per logical pixel) with a
// matching device scale, so that whoever draws on them works in logical pixels. A new
// size keeps what was painted.
cairo_surface_t* EnsureImage(cairo_surface_t*& image, int width, int height, int scale)
{
    if (image && cairo_image_surface_get_width(image) == width * scale
        && cairo_image_surface_get_height(image) == height * scale)
        return image;
    cairo_surface_t* fresh = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * scale, height * scale);
    cairo_surface_set_device_scale(fresh, scale, scale);
    if (image) {
        cairo_t* cr = cairo_create(fresh);
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(image);
    }
    image = fresh;
    return image;
}

int DeviceScaleOf(cairo_surface_t* image)
{
    double x = 1, y = 1;
    cairo_surface_get_device_scale(image, &x, &y);
    return std::max(1, static_cast<int>(x));
}

uint32_t ScaleAlpha(uint32_t pixel, BYTE alpha)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= ((((pixel >> shift) & 0xFF) * alpha + 127) / 255) << shift;
    return out;
}

// A premultiplied pixel laid over an opaque one.
uint32_t Over(uint32_t pixel, uint32_t backdrop)
{
    const uint32_t inverse = 255 - (pixel >> 24);
    uint32_t out = 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8)
        out |= std::min<uint32_t>(255, ((pixel >> shift) & 0xFF) + (((backdrop >> shift) & 0xFF) * inverse + 127) / 255)
            << shift;
    return out;
}

// The pixels of a window that is not layered, made opaque. Four at a time: the compiler
// keeps the plain loop scalar at the optimisation level the suite is built with, and this
// runs over every changed pixel of every frame.
void CopyOpaque(const uint32_t* in, uint32_t* out, int count)
{
    using FourPixels = uint32_t __attribute__((vector_size(16)));
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        FourPixels pixels;
        std::memcpy(&pixels, in + x, sizeof pixels);
        pixels |= 0xFF000000;
        std::memcpy(out + x, &pixels, sizeof pixels);
    }
    for (; x < count; ++x)
        out[x] = in[x] | 0xFF000000;
}

RECT ClientOf(cairo_surface_t* image)
{
    const int scale = DeviceScaleOf(image);
    return { 0, 0, cairo_image_surface_get_width(image) / scale, cairo_image_surface_get_height(image) / scale };
}

} // namespace

Compositor::~Compositor()
{
    for (auto& [hwnd, images] : m_images) {
        if (images.painted)
            cairo_surface_destroy(images.painted);
        if (images.presented)
            cairo_surface_destroy(images.presented);
    }
}

void Compositor::AddWindow(HWND hwnd)
{
    m_images[hwnd];
    std::lock_guard lock(m_mutex);
    m_updates[hwnd];
}

void Compositor::RemoveWindow(HWND hwnd)
{
    {
        std::lock_guard lock(m_mutex);
        m_updates.erase(hwnd);
    }
    auto it = m_images.find(hwnd);
    if (it == m_images.end())
        return;
    if (it->second.painted)
        cairo_surface_destroy(it->second.painted);
    if (it->second.presented)
        cairo_surface_destroy(it->second.presented);
    m_images.erase(it);
}

bool Compositor::Invalidate(HWND hwnd, const RECT* rect, bool erase)
{
    std::lock_guard lock(m_mutex);
    auto it = m_updates.find(hwnd);
    if (it == m_updates.end())
        return false;
    const RECT area = rect ? *rect : kEverything;
    if (IsEmpty(area))
        return true;
    Update& update = it->second;
    update.region.Add(area);
    update.erase = update.erase || erase;
    return true;
}

bool Compositor::Validate(HWND hwnd, const RECT* rect, const RECT& client)
{
    std::lock_guard lock(m_mutex);
    auto it = m_updates.find(hwnd);
    if (it == m_updates.end())
        return false;
    Update& update = it->second;
    const RECT pending = Intersect(update.region.Bounds(), client);
    // Only an area that covers everything pending clears it; a partial validation
    // leaves the whole update, which repaints a little more than needed.
    if (!rect || Intersect(pending, *rect) == pending)
        update.region.Clear();
    return true;
}

RECT Compositor::PendingUpdate(HWND hwnd, const RECT& client)
{
    std::lock_guard lock(m_mutex);
    auto it = m_updates.find(hwnd);
    return it != m_updates.end() ? Intersect(it->second.region.Bounds(), client) : RECT {};
}

bool Compositor::HasUpdate(HWND hwnd)
{
    std::lock_guard lock(m_mutex);
    auto it = m_updates.find(hwnd);
    return it != m_updates.end() && !it->second.region.IsEmpty();
}

PaintRequest Compositor::TakeUpdate(HWND hwnd, const RECT& client)
{
    std::lock_guard lock(m_mutex);
    auto it = m_updates.find(hwnd);
    if (it == m_updates.end())
        return {};
    Update& update = it->second;
    PaintRequest request { Intersect(update.region.Bounds(), client), update.region.PartsWithin(client),
        update.erase };
    update.region.Clear();
    update.erase = false;
    return request;
}

cairo_surface_t* Compositor::PaintSurface(HWND hwnd, int width, int height, int scale)
{
    auto it = m_images.find(hwnd);
    return it == m_images.end() ? nullptr : EnsureImage(it->second.painted, width, height, scale);
}

bool Compositor::IsPaintSurface(HWND hwnd, cairo_surface_t* surface)
{
    auto it = m_images.find(hwnd);
    return it != m_images.end() && surface && it->second.painted == surface;
}

void Compositor::Present(HWND hwnd, std::span<const RECT> parts, DWORD exStyle, bool native)
{
    auto it = m_images.find(hwnd);
    if (it == m_images.end() || !it->second.painted)
        return;
    Images& images = it->second;
    cairo_surface_flush(images.painted);
    const RECT client = ClientOf(images.painted);
    std::vector<RECT>& shown = m_shown;
    shown.clear();
    if (exStyle & WS_EX_LAYERED)
        shown.push_back(client);
    else
        for (const RECT& part : parts)
            if (const RECT inside = Intersect(part, client); !IsEmpty(inside))
                shown.push_back(inside);
    const bool fresh = Compose(hwnd, images, shown, exStyle);
    if (!native) {
        Release(images.untilPresent);
        return;
    }
    if (fresh)
        shown.assign(1, client);
    if (shown.empty())
        return;
    if (m_backend.Present(hwnd, images.presented, shown)) {
        images.frameDueMs = CurrentClock().NowMs() + kFrameTimeoutMs;
        images.untilShown.insert(images.untilShown.end(), images.untilPresent.begin(), images.untilPresent.end());
        images.untilPresent.clear();
    } else {
        Release(images.untilPresent);
    }
}

void Compositor::PresentAll(HWND hwnd, DWORD exStyle, bool native)
{
    if (cairo_surface_t* painted = m_images.contains(hwnd) ? m_images[hwnd].painted : nullptr) {
        const RECT client = ClientOf(painted);
        Present(hwnd, std::span(&client, 1), exStyle, native);
    }
}

void Compositor::SetLayeredAttributes(HWND hwnd, COLORREF colorKey, BYTE alpha, DWORD flags)
{
    auto it = m_images.find(hwnd);
    if (it == m_images.end())
        return;
    it->second.layeredFlags = flags & (LWA_ALPHA | LWA_COLORKEY);
    it->second.colorKey = colorKey & 0xFFFFFF;
    it->second.alpha = alpha;
}

cairo_surface_t* Compositor::Presented(HWND hwnd)
{
    auto it = m_images.find(hwnd);
    return it == m_images.end() ? nullptr : it->second.presented;
}

bool Compositor::Compose(HWND hwnd, Images& images, std::span<const RECT> parts, DWORD exStyle)
{
    const int scale = DeviceScaleOf(images.painted);
    const int width = cairo_image_surface_get_width(images.painted);
    const int height = cairo_image_surface_get_height(images.painted);
    const bool resized = !images.presented || cairo_image_surface_get_width(images.presented) != width
        || cairo_image_surface_get_height(images.presented) != height;
    // Composed where the screen takes it from, a frame needs no further copy. The back
    // end may offer that image only after the window's first frame (which it sends
    // quicker another way); the image then moves there, composed whole once.
    cairo_surface_t* shared
        = resized || !images.presentedShared ? m_backend.CreatePresentImage(hwnd, width, height) : nullptr;
    const bool fresh = resized || shared;
    if (fresh) {
        if (images.presented)
            cairo_surface_destroy(images.presented);
        images.presented = shared ? shared : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        images.presentedShared = shared != nullptr;
        cairo_surface_set_device_scale(images.presented, scale, scale);
    }
    cairo_surface_flush(images.presented);
    const RECT whole { 0, 0, width, height };
    if (fresh)
        ComposeArea(images, whole, exStyle);
    for (size_t i = 0; i < parts.size() && !fresh; ++i) {
        const RECT& part = parts[i];
        ComposeArea(images, Intersect({ part.left * scale, part.top * scale, part.right * scale, part.bottom * scale }, whole),
            exStyle);
    }
    cairo_surface_mark_dirty(images.presented);
    return fresh;
}

void Compositor::ComposeArea(Images& images, const RECT& area, DWORD exStyle)
{
    const int stride = cairo_image_surface_get_stride(images.painted);
    const unsigned char* source = cairo_image_surface_get_data(images.painted);
    unsigned char* target = cairo_image_surface_get_data(images.presented);
    const bool layered = exStyle & WS_EX_LAYERED;
    const bool keyed = layered && (images.layeredFlags & LWA_COLORKEY);
    const bool faded = layered && (images.layeredFlags & LWA_ALPHA) && images.alpha != 255;
    const bool backdrop = layered && !m_backend.IsComposited();
    // The key is a COLORREF (red in the low byte); pixels are 0xAARRGGBB.
    const uint32_t key = ((images.colorKey & 0xFF) << 16) | (images.colorKey & 0xFF00)
        | ((images.colorKey >> 16) & 0xFF);
    // Every frame of an animated control passes here; the two plain cases run as tight
    // loops the compiler vectorises instead of testing the window's style per pixel.
    const bool plain = !keyed && !faded && !backdrop;
    for (int y = area.top; y < area.bottom && plain; ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(source + y * stride);
        auto* out = reinterpret_cast<uint32_t*>(target + y * stride);
        if (layered)
            std::copy(in + area.left, in + area.right, out + area.left);
        else
            CopyOpaque(in + area.left, out + area.left, area.right - area.left);
    }
    for (int y = area.top; y < area.bottom && !plain; ++y) {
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
                pixel = ScaleAlpha(pixel, images.alpha);
            if (backdrop)
                pixel = Over(pixel, kOpaqueBackdrop);
            out[x] = pixel;
        }
    }
}

bool Compositor::MayPaint(HWND hwnd, uint64_t nowMs)
{
    auto it = m_images.find(hwnd);
    if (it == m_images.end() || !it->second.frameDueMs)
        return true;
    if (nowMs < *it->second.frameDueMs)
        return false;
    EndFrame(it->second);
    return true;
}

void Compositor::FrameShown(HWND hwnd)
{
    if (auto it = m_images.find(hwnd); it != m_images.end())
        EndFrame(it->second);
}

std::optional<uint64_t> Compositor::NextFrameDue(uint64_t nowMs)
{
    std::optional<uint64_t> next;
    for (auto& [hwnd, images] : m_images) {
        if (images.frameDueMs && *images.frameDueMs <= nowMs)
            EndFrame(images);
        if (images.frameDueMs && (!next || *images.frameDueMs < *next))
            next = images.frameDueMs;
    }
    return next;
}

bool Compositor::FrameOnItsWay(HWND hwnd)
{
    auto it = m_images.find(hwnd);
    return it != m_images.end() && it->second.frameDueMs;
}

void Compositor::HoldUntilFrame(HWND hwnd, const MSG& msg)
{
    Images& images = m_images[hwnd];
    (images.frameDueMs ? images.untilShown : images.untilPresent).push_back(msg);
}

std::vector<MSG> Compositor::TakeReleased() { return std::exchange(m_released, {}); }

void Compositor::EndFrame(Images& images)
{
    images.frameDueMs.reset();
    Release(images.untilShown);
}

void Compositor::Release(std::vector<MSG>& held)
{
    m_released.insert(m_released.end(), held.begin(), held.end());
    held.clear();
}

} // namespace Platform::Ui

/*
 * Decodes a picture with gdk-pixbuf into full-size cairo ARGB32 frames with their delays. A still
 * picture yields one frame of delay 0. An animation is stepped frame by frame until its last
 * frame, a frame with negative delay, or a frame limit derived from the picture size. Each frame
 * passes through ToSurface, which converts gdk-pixbuf rows to cairo's pixel layout.
 */
#include "zkui/render/GifFrames.h"

#include "platform/core/Log.h"
#include "zkui/render/MRender.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <memory>

namespace ZKUI {

namespace {

// Lets unique_ptr drop a GObject reference on every return path of Load.
template <typename T> struct GObjectDeleter {
    void operator()(T* object) const { g_object_unref(object); }
};
template <typename T> using GObjectPtr = std::unique_ptr<T, GObjectDeleter<T>>;

// gdk-pixbuf hands out straight RGB(A) rows; cairo wants premultiplied native ARGB.
Image ToSurface(GdkPixbuf* pixbuf)
{
    const int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    Image image = MRender::CreateARGB32Bitmap(width, height);
    if (!image)
        return image;
    cairo_surface_t* surface = image.get();
    // Flushing before writing the data directly, and marking it dirty after, keeps cairo from
    // holding pending drawing or stale copies over these bytes.
    cairo_surface_flush(surface);
    unsigned char* target = cairo_image_surface_get_data(surface);
    const int targetStride = cairo_image_surface_get_stride(surface);
    // Each row is addressed by its own library's stride, as the two pad rows differently.
    for (int y = 0; y < height; ++y) {
        const guchar* source = pixels + static_cast<size_t>(y) * stride;
        auto* row = reinterpret_cast<uint32_t*>(target + static_cast<size_t>(y) * targetStride);
        for (int x = 0; x < width; ++x, source += channels) {
            // A picture without an alpha channel is opaque. Each colour is scaled by alpha with
            // rounding: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
            const uint32_t a = alpha ? source[3] : 255;
            const auto premultiply = [a](uint32_t c) { return (c * a + 127) / 255; };
            // Channels are read as R, G, B and packed as A, R, G, B into one native 32-bit word,
            // the layout cairo's ARGB32 expects.
            row[x] = (a << 24) | (premultiply(source[0]) << 16) | (premultiply(source[1]) << 8) | premultiply(source[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
    return image;
}

} // namespace

GifFrames GifFrames::Load(const std::string& path)
{
    GifFrames result;
    GError* error = nullptr;
    GObjectPtr<GdkPixbufAnimation> animation(gdk_pixbuf_animation_new_from_file(path.c_str(), &error));
    // On failure the result stays empty with size 0; the GError, if any, is freed after its
    // message is logged.
    if (!animation) {
        Platform::Log(Platform::LogLevel::Warning, "zkui", "cannot read the picture %s: %s", path.c_str(),
            error ? error->message : "unknown error");
        if (error)
            g_error_free(error);
        return result;
    }
    result.width = gdk_pixbuf_animation_get_width(animation.get());
    result.height = gdk_pixbuf_animation_get_height(animation.get());
    // A still picture gets one frame of delay 0, which Frame reads as one that stays.
    if (gdk_pixbuf_animation_is_static_image(animation.get())) {
        if (GdkPixbuf* still = gdk_pixbuf_animation_get_static_image(animation.get()))
            result.frames.push_back({ ToSurface(still), 0 });
        return result;
    }
    // The iterator walks the animation on a time line of our own: each step advances
    // it by exactly the current frame's delay, so every frame is visited once.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GTimeVal time { 0, 0 };
    GObjectPtr<GdkPixbufAnimationIter> iter(gdk_pixbuf_animation_get_iter(animation.get(), &time));
    const size_t framePixels = std::max<size_t>(1, static_cast<size_t>(result.width) * static_cast<size_t>(result.height));
    // A zero-sized picture counts as one pixel, so the division is never by zero. Example: 1000 by
    // 1000 gives 67108864 / 1000000 = 67 frames, under kMaxFrames.
    const size_t frameLimit = std::min(kMaxFrames, std::max<size_t>(1, kMaxPixels / framePixels));
    bool complete = false;
    // The loop leaves with complete still false only when frameLimit frames were stored, which the
    // warning below reports.
    while (result.frames.size() < frameLimit) {
        const int delay = gdk_pixbuf_animation_iter_get_delay_time(iter.get());
        // The code takes this as the animation's last frame, and the walk ends once that frame is
        // stored.
        const bool last = gdk_pixbuf_animation_iter_on_currently_loading_frame(iter.get());
        GdkPixbuf* pixbuf = gdk_pixbuf_animation_iter_get_pixbuf(iter.get());
        // A missing pixbuf also ends the walk as complete, with no frame added.
        if (!pixbuf) {
            complete = true;
            break;
        }
        // A negative delay is stored as 0, a frame that stays. Any other is raised to kMinDelayMs,
        // so 0 or 5 become 20 and 100 stays 100.
        result.frames.push_back({ ToSurface(pixbuf), delay < 0 ? 0u : std::max<unsigned>(delay, kMinDelayMs) });
        if (last || delay < 0) {
            complete = true;
            break;
        }
        // GTimeVal counts microseconds, hence the delay in milliseconds times 1000. A delay of 0
        // still moves time by 1 ms, so the time line always moves forward.
        g_time_val_add(&time, static_cast<glong>(std::max(delay, 1)) * 1000);
        gdk_pixbuf_animation_iter_advance(iter.get(), &time);
    }
    G_GNUC_END_IGNORE_DEPRECATIONS
    if (!complete)
        Platform::Log(Platform::LogLevel::Warning, "zkui", "the picture %s shows only its first %zu frames", path.c_str(),
            frameLimit);
    return result;
}

} // namespace ZKUI

/*
 * Puts a window's cairo ARGB32 frame straight onto its X11 window through Xlib, part by part. Push
 * checks that the frame has the window's device-pixel size and that the depth keeps 32-bit pixels,
 * then tries the shared-memory path and otherwise sends the parts with XPutImage over the socket.
 * The first frame always goes over the socket; only once m_imageSent is set do Push and
 * SharedImage use XSharedImage. SharedImage lends a cairo surface over the shared memory, so
 * frames drawn there are put without a copy. The GC is made on the first Push and freed with the
 * presenter.
 */
#include "platform/ui/gtk/XWindowPresenter.h"

#include "platform/ui/RectMath.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>

#include <algorithm>

namespace Platform::Ui {

XWindowPresenter::~XWindowPresenter()
{
    if (m_gc)
        XFreeGC(m_display, m_gc);
}

bool XWindowPresenter::TakesImagePixels(Display* display, int depth)
{
    // Cached for the last depth asked; another depth queries the server again.
    if (depth == m_checkedDepth)
        return m_depthFits;
    m_checkedDepth = depth;
    m_depthFits = false;
    // The window must keep its pixels in 32-bit words, as the image does (depth 24 or 32
    // on every server in use; anything else goes through GTK, which converts).
    int count = 0;
    if (XPixmapFormatValues* formats = XListPixmapFormats(display, &count)) {
        for (int i = 0; i < count; ++i)
            m_depthFits |= formats[i].depth == depth && formats[i].bits_per_pixel == 32;
        XFree(formats);
    }
    // Depth 24 stored in 32 bits passes; depth 16 fails even when its format is listed.
    m_depthFits = m_depthFits && (depth == 24 || depth == 32);
    return m_depthFits;
}

bool XWindowPresenter::Push(cairo_surface_t* image, std::span<const RECT> parts)
{
    GdkWindow* window = gtk_widget_get_window(m_window);
    // False for a window that is unmapped or not on X11, leaving the frame to the caller's other
    // path.
    if (!window || !GDK_IS_X11_WINDOW(window) || !gtk_widget_get_mapped(m_window))
        return false;
    // Parts come in window units; with scale 2 a 400×300 window needs an 800×600 image.
    const int scale = std::max(1, gdk_window_get_scale_factor(window));
    const int width = gdk_window_get_width(window) * scale;
    const int height = gdk_window_get_height(window) * scale;
    if (cairo_image_surface_get_width(image) != width || cairo_image_surface_get_height(image) != height
        || cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32)
        return false;
    Display* display = GDK_WINDOW_XDISPLAY(window);
    const int depth = gdk_visual_get_depth(gdk_window_get_visual(window));
    if (!TakesImagePixels(display, depth))
        return false;
    if (!m_gc) {
        XGCValues values {};
        // Turns off GraphicsExpose and NoExpose events for these copies.
        values.graphics_exposures = False;
        m_gc = XCreateGC(display, GDK_WINDOW_XID(window), GCGraphicsExposures, &values);
        m_display = display;
    }
    // Pending cairo drawing must reach memory before the server reads it.
    cairo_surface_flush(image);
    const RECT whole { 0, 0, width, height };
    m_deviceParts.clear();
    // At scale 2 the part {10, 10, 20, 20} becomes {20, 20, 40, 40}, clipped to the window; empty
    // parts are dropped.
    for (const RECT& part : parts)
        if (const RECT device = Intersect({ part.left * scale, part.top * scale, part.right * scale, part.bottom * scale }, whole);
            !IsEmpty(device))
            m_deviceParts.push_back(device);
    unsigned char* pixels = cairo_image_surface_get_data(image);
    if (pixels && m_imageSent && m_shared.Fit(window, depth, width, height)
        && m_shared.Put(GDK_WINDOW_XID(window), m_gc, pixels, cairo_image_surface_get_stride(image), m_deviceParts))
        return true;
    // A header over cairo's memory as it is: 32-bit words in this machine's byte order, red in
    // bits 16–23; XInitImage fills in the remaining fields.
    XImage frame {};
    frame.width = width;
    frame.height = height;
    frame.format = ZPixmap;
    frame.data = reinterpret_cast<char*>(pixels);
    frame.byte_order = XSharedImage::NativeByteOrder();
    frame.bitmap_unit = 32;
    frame.bitmap_bit_order = frame.byte_order;
    frame.bitmap_pad = 32;
    frame.depth = depth;
    frame.bytes_per_line = cairo_image_surface_get_stride(image);
    frame.bits_per_pixel = 32;
    frame.red_mask = 0xFF0000;
    frame.green_mask = 0xFF00;
    frame.blue_mask = 0xFF;
    if (!frame.data || !XInitImage(&frame))
        return false;
    for (const RECT& device : m_deviceParts)
        XPutImage(display, GDK_WINDOW_XID(window), m_gc, &frame, device.left, device.top, device.left, device.top,
            Width(device), Height(device));
    m_imageSent = true;
    return true;
}

cairo_surface_t* XWindowPresenter::SharedImage(int width, int height)
{
    GdkWindow* window = gtk_widget_get_window(m_window);
    // Null until a frame has gone over the socket, as in Push.
    if (!m_imageSent || !window || !GDK_IS_X11_WINDOW(window))
        return nullptr;
    const int depth = gdk_visual_get_depth(gdk_window_get_visual(window));
    if (!TakesImagePixels(GDK_WINDOW_XDISPLAY(window), depth) || !m_shared.Fit(window, depth, width, height))
        return nullptr;
    return m_shared.Surface();
}

} // namespace Platform::Ui

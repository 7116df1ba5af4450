#pragma once

#include "platform/ui/Types.h"

#include <gtk/gtk.h>

#include <cairo.h>

#include <memory>
#include <span>

// Xlib's own names, declared here so that its macros stay out of this header.
struct _XGC;

namespace Platform::Ui {

// A window-sized image in memory the X server shares with the program (MIT-SHM): the
// server reads a frame's changed pixels from there, instead of their travelling through
// the socket, where the kernel copies them twice and a large frame waits for the server
// to read the ones before it. The window system composes its presented image right in
// that memory where it can (Surface), so that a frame is put without a copy; other
// images' pixels are copied into it first.
//
// The server reads a part when it handles the request, so a part written again before
// that shows the newer pixels a little early; the last request always carries the last
// frame, so the screen ends on it. Requests ask for no completion event: none wakes
// the program up.
class XSharedImage {
public:
    XSharedImage();
    ~XSharedImage();
    XSharedImage(const XSharedImage&) = delete;
    XSharedImage& operator=(const XSharedImage&) = delete;

    // Makes the image width × height device pixels of 32-bit words for visual at depth.
    // False where the server cannot share memory with the program (no extension, a
    // server on another machine, no shared memory left, another byte order): the
    // caller then sends the pixels in its requests. Once false, it stays false.
    bool Fit(GdkWindow* window, int depth, int width, int height);
    // Xlib's name for the order in which this machine keeps a 32-bit pixel's bytes, as
    // cairo's images hold them.
    static int NativeByteOrder();

    // A cairo image (ARGB32) over the shared memory, which it keeps until it goes; null
    // where cairo cannot lay its rows out as the server's. Afterwards the memory holds
    // that image's pixels only.
    cairo_surface_t* Surface();

    // Puts parts (device pixels, within the image) of pixels, laid out as the image with
    // stride bytes a row, into drawable: straight where pixels are the shared memory,
    // else copied into it first. False, with nothing put, where the memory belongs to a
    // Surface and pixels are another image's.
    bool Put(unsigned long drawable, _XGC* gc, const unsigned char* pixels, int stride, std::span<const RECT> parts);

private:
    struct Segment;

    bool Attach(GdkWindow* window, int depth, int width, int height);

    std::shared_ptr<Segment> m_segment;
    bool m_unavailable = false;
};

} // namespace Platform::Ui

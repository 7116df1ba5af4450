#pragma once

#include "platform/ui/Types.h"

#include <gtk/gtk.h>

#include <memory>
#include <span>

// Xlib's own names, declared here so that its macros stay out of this header.
struct _XGC;

namespace Platform::Ui {

// A window-sized image in memory the X server shares with the program (MIT-SHM): a
// frame's changed pixels are copied into it once and the server reads them from there,
// instead of their travelling through the socket, where the kernel copies them twice and
// a large frame waits for the server to read the ones before it.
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

    // Copies parts (device pixels, within the image) of pixels, laid out as the image
    // with stride bytes a row, and puts them into drawable.
    void Put(unsigned long drawable, _XGC* gc, const unsigned char* pixels, int stride, std::span<const RECT> parts);

private:
    struct Segment;

    bool Attach(GdkWindow* window, int depth, int width, int height);
    void Release();

    std::unique_ptr<Segment> m_segment;
    bool m_unavailable = false;
};

} // namespace Platform::Ui

#pragma once

#include "platform/ui/Types.h"
#include "platform/ui/gtk/XSharedImage.h"

#include <gtk/gtk.h>

#include <span>
#include <vector>

// Xlib's own names, declared here so that its macros stay out of this header.
struct _XDisplay;
struct _XGC;

namespace Platform::Ui {

// Puts the changed rectangles of a window's image straight into its X window. GTK would
// draw each frame into a fresh off-screen buffer around all the changes and copy the
// buffer back; an animated control changing a few small spots thirty times a second pays
// for that many times over. The pixels go through memory shared with the server where it
// can, else in plain PutImage requests: no reply and no completion event to wake the
// program up either way. The pixels are the same either way. A window's first image
// always goes in the request: the segment's set-up (a round trip to attach it, and every
// page of it written for the first time, on both sides) costs more than that one copy
// through the socket, and the user is waiting for the window.
class XWindowPresenter {
public:
    explicit XWindowPresenter(GtkWidget* window)
        : m_window(window)
    {
    }
    ~XWindowPresenter();
    XWindowPresenter(const XWindowPresenter&) = delete;
    XWindowPresenter& operator=(const XWindowPresenter&) = delete;

    // image: the client at the window's scale; parts in client coordinates. False when
    // the X window cannot take it now (not mapped, another size while it is resized, not
    // on X, pixels of another layout than the image's): then GTK has to draw it.
    bool Push(cairo_surface_t* image, std::span<const RECT> parts);
    // An image of width × height device pixels in memory the X server shares, which
    // Push then puts without copying; null before the window's first image went out,
    // and where the server shares none or cannot take the window's pixels as they are.
    cairo_surface_t* SharedImage(int width, int height);

private:
    bool TakesImagePixels(_XDisplay* display, int depth);

    GtkWidget* m_window;
    _XDisplay* m_display = nullptr;
    _XGC* m_gc = nullptr;
    int m_checkedDepth = 0;
    bool m_depthFits = false;
    XSharedImage m_shared;
    bool m_imageSent = false;
    // The parts in device pixels; kept to spare an allocation per frame.
    std::vector<RECT> m_deviceParts;
};

} // namespace Platform::Ui

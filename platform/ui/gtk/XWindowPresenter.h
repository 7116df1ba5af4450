#pragma once

#include "platform/ui/Types.h"

#include <gtk/gtk.h>

#include <span>

namespace Platform::Ui {

// Puts the changed rectangles of a window's image straight into its X window. GTK would
// draw each frame into a fresh off-screen buffer around all the changes, run its frame
// clock and copy the buffer back; an animated control changing a few small spots thirty
// times a second pays for that many times over. The pixels are the same either way.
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
    // on X): then GTK has to draw it.
    bool Push(cairo_surface_t* image, std::span<const RECT> parts);

private:
    GtkWidget* m_window;
    cairo_surface_t* m_target = nullptr;
    int m_width = 0;
    int m_height = 0;
};

} // namespace Platform::Ui

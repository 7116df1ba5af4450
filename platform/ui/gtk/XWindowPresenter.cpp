#include "platform/ui/gtk/XWindowPresenter.h"

#include "platform/ui/RectMath.h"

#include <cairo-xlib.h>
#include <gdk/gdkx.h>

namespace Platform::Ui {

XWindowPresenter::~XWindowPresenter()
{
    if (m_target)
        cairo_surface_destroy(m_target);
}

bool XWindowPresenter::Push(cairo_surface_t* image, std::span<const RECT> parts)
{
    GdkWindow* window = gtk_widget_get_window(m_window);
    if (!window || !GDK_IS_X11_WINDOW(window) || !gtk_widget_get_mapped(m_window))
        return false;
    const int scale = std::max(1, gdk_window_get_scale_factor(window));
    const int width = gdk_window_get_width(window) * scale;
    const int height = gdk_window_get_height(window) * scale;
    if (cairo_image_surface_get_width(image) != width || cairo_image_surface_get_height(image) != height)
        return false;
    if (!m_target) {
        m_target = cairo_xlib_surface_create(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window),
            gdk_x11_visual_get_xvisual(gdk_window_get_visual(window)), width, height);
    } else if (width != m_width || height != m_height) {
        cairo_xlib_surface_set_size(m_target, width, height);
    }
    m_width = width;
    m_height = height;
    cairo_surface_set_device_scale(m_target, scale, scale);
    cairo_t* cr = cairo_create(m_target);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, image, 0, 0);
    for (const RECT& part : parts)
        cairo_rectangle(cr, part.left, part.top, Width(part), Height(part));
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(m_target);
    return cairo_surface_status(m_target) == CAIRO_STATUS_SUCCESS;
}

} // namespace Platform::Ui

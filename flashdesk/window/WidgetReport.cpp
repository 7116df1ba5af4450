/*
 * Describe walks each toplevel's widget tree and skips any unmapped widget together with its whole
 * subtree. ShownText picks a widget's text by its type, testing the more specific types first.
 * WriteReport builds the full report in memory and hands it to one atomic write.
 */
#include "flashdesk/window/WidgetReport.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace Flashdesk {
namespace {

constexpr const char* kReportVariable = "FLASHDESK_WIDGET_REPORT";

std::string ShownText(GtkWidget* widget)
{
    // A message dialog is also a window, so it is tested first to report its text rather than its
    // title. Check and radio buttons are buttons, so they are tested before GTK_IS_BUTTON.
    if (GTK_IS_MESSAGE_DIALOG(widget)) {
        gchar* text = nullptr;
        g_object_get(widget, "text", &text, nullptr);
        std::string shown = text ? text : "";
        g_free(text);
        return shown;
    }
    if (GTK_IS_WINDOW(widget))
        return gtk_window_get_title(GTK_WINDOW(widget)) ? gtk_window_get_title(GTK_WINDOW(widget)) : "";
    if (GTK_IS_LABEL(widget))
        return gtk_label_get_text(GTK_LABEL(widget));
    if (GTK_IS_ENTRY(widget))
        return gtk_entry_get_text(GTK_ENTRY(widget));
    if (GTK_IS_PROGRESS_BAR(widget))
        return std::to_string(static_cast<int>(gtk_progress_bar_get_fraction(GTK_PROGRESS_BAR(widget)) * 100 + 0.5));
    if (GTK_IS_COMBO_BOX_TEXT(widget)) {
        gchar* text = gtk_combo_box_text_get_active_text(GTK_COMBO_BOX_TEXT(widget));
        std::string shown = text ? text : "";
        g_free(text);
        return shown;
    }
    if (GTK_IS_CHECK_BUTTON(widget))
        return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget)) ? "1" : "0";
    if (GTK_IS_BUTTON(widget))
        return gtk_button_get_label(GTK_BUTTON(widget)) ? gtk_button_get_label(GTK_BUTTON(widget)) : "";
    return {};
}

void Describe(GtkWidget* widget, std::string& report)
{
    if (!gtk_widget_get_mapped(widget))
        return;
    const char* name = gtk_widget_get_name(widget);
    // Widgets without a name of their own carry their class name ("GtkBox").
    if (name && !g_str_has_prefix(name, "Gtk")) {
        GtkWidget* top = gtk_widget_get_toplevel(widget);
        int originX = 0;
        int originY = 0;
        // The toplevel's screen origin plus the widget's offset within it gives screen
        // coordinates; an origin of (100, 50) and an offset of (12, 30) report 112 and 80.
        gdk_window_get_origin(gtk_widget_get_window(top), &originX, &originY);
        int x = 0;
        int y = 0;
        gtk_widget_translate_coordinates(widget, top, 0, 0, &x, &y);
        GtkAllocation size;
        gtk_widget_get_allocation(widget, &size);
        std::string text = ShownText(widget);
        // Tabs and newlines become spaces so each widget stays on one line with exactly six
        // fields.
        for (char& c : text)
            if (c == '\n' || c == '\t')
                c = ' ';
        report += std::string(name) + '\t' + std::to_string(originX + x) + '\t' + std::to_string(originY + y) + '\t'
            + std::to_string(size.width) + '\t' + std::to_string(size.height) + '\t' + text + '\n';
    }
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* child = children; child; child = child->next)
            Describe(GTK_WIDGET(child->data), report);
        g_list_free(children);
    }
    // A notebook's tab labels are not among its children.
    if (GTK_IS_NOTEBOOK(widget))
        for (int page = 0; page < gtk_notebook_get_n_pages(GTK_NOTEBOOK(widget)); ++page)
            Describe(gtk_notebook_get_tab_label(GTK_NOTEBOOK(widget), gtk_notebook_get_nth_page(GTK_NOTEBOOK(widget), page)),
                report);
}

gboolean WriteReport(gpointer path)
{
    std::string report;
    GList* windows = gtk_window_list_toplevels();
    for (GList* window = windows; window; window = window->next)
        Describe(GTK_WIDGET(window->data), report);
    g_list_free(windows);
    // A failed write only logs a warning. Returning CONTINUE keeps the SIGUSR2 source in place for
    // the next signal.
    if (!Platform::WriteFileAtomically(static_cast<const char*>(path), report))
        Platform::Log(Platform::LogLevel::Warning, "flashdesk", "cannot write the widget report %s",
            static_cast<const char*>(path));
    return G_SOURCE_CONTINUE;
}

} // namespace

void InstallWidgetReport(GtkWidget* mainWindow)
{
    // Static, so the capture-less lambdas below can use it. The environment is read once per
    // process.
    static const char* path = std::getenv(kReportVariable);
    if (!path || !*path)
        return;
    // GLib delivers the signal through the main loop, so WriteReport runs on the main thread and
    // not inside a signal handler.
    g_unix_signal_add(SIGUSR2, WriteReport, const_cast<char*>(path));
    // map-event fires on every mapping, so each re-map of the window queues another report.
    // Returning FALSE lets other handlers see the event.
    g_signal_connect(mainWindow, "map-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer) {
        // Once laid out and drawn.
        g_idle_add_full(G_PRIORITY_LOW, +[](gpointer data) -> gboolean {
            WriteReport(data);
            return G_SOURCE_REMOVE;
        }, const_cast<char*>(path), nullptr);
        return FALSE;
    }), nullptr);
}

} // namespace Flashdesk

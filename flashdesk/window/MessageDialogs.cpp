/*
 * Shows a modal GTK message box for a title and text, and installs it as the platform's message
 * box presenter. The title picks the icon. When no parent is given, ActiveWindow picks a toplevel
 * to put the box over.
 */
#include "flashdesk/window/MessageDialogs.h"

#include "platform/core/MessageBox.h"

namespace Flashdesk {
namespace {

GtkWindow* ActiveWindow()
{
    GList* windows = gtk_window_list_toplevels();
    GtkWindow* active = nullptr;
    // A focused toplevel wins. Until one is found, the first visible toplevel is kept. If none is
    // visible the result is nullptr, and the box then has no parent.
    for (GList* item = windows; item; item = item->next)
        if (gtk_window_is_active(GTK_WINDOW(item->data)) || (!active && gtk_widget_get_visible(GTK_WIDGET(item->data))))
            active = GTK_WINDOW(item->data);
    g_list_free(windows);
    return active;
}

} // namespace

void ShowMessage(GtkWindow* parent, const std::string& title, const std::string& text)
{
    const GtkMessageType type = title == "Warning" ? GTK_MESSAGE_WARNING
        : title == "Error"                         ? GTK_MESSAGE_ERROR
                                                   : GTK_MESSAGE_INFO;
    GtkWidget* dialog = gtk_message_dialog_new(parent ? parent : ActiveWindow(), GTK_DIALOG_MODAL, type,
        GTK_BUTTONS_OK, "%s", text.c_str());
    gtk_widget_set_name(dialog, "message");
    gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
    // This blocks in a nested main loop until OK is pressed or the box is closed, so the caller
    // resumes only after the user has seen the message.
    gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
}

void PresentMessageBoxesWithGtk()
{
    Platform::SetMessageBoxPresenter(
        [](const std::string& title, const std::string& text) { ShowMessage(nullptr, title, text); });
}

} // namespace Flashdesk

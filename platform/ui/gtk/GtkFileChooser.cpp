/*
 * Shows a modal GTK native open-file or select-folder dialog described by a FileChoice and returns
 * the chosen path. It returns an empty string when the user cancels or GTK gives back no filename.
 */
#include "platform/ui/gtk/GtkFileChooser.h"

#include "platform/core/Files.h"
#include "platform/ui/gtk/GtkWidgetTheme.h"

#include <gtk/gtk.h>

namespace Platform::Ui {

std::string ChooseFileWithGtk(const FileChoice& choice)
{
    // Without a portal the chooser is a GTK dialog of this process.
    EnsureWidgetTheme();
    const bool folder = choice.kind == FileChoiceKind::Folder;
    // No parent window is given, and the null accept and cancel labels leave GTK's default button
    // texts.
    GtkFileChooserNative* chooser = gtk_file_chooser_native_new(choice.title.c_str(), nullptr,
        folder ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
    // A start folder that does not exist as a directory is ignored, so GTK picks its own starting
    // place.
    if (!choice.startFolder.empty() && IsDirectory(choice.startFolder))
        gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), choice.startFolder.c_str());
    // Only file picking takes a filter, and only when a pattern is given, such as name "Images"
    // with pattern "*.png".
    if (!folder && !choice.filterPattern.empty()) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, choice.filterName.c_str());
        gtk_file_filter_add_pattern(filter, choice.filterPattern.c_str());
        gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), filter);
    }
    std::string path;
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
        // The filename is a newly allocated copy, or null when the choice has no local path. It is
        // freed once it has been copied into path.
        if (gchar* chosen = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser))) {
            path = chosen;
            g_free(chosen);
        }
    }
    // Dropping the chooser also releases the filter that was added to it.
    g_object_unref(chooser);
    return path;
}

} // namespace Platform::Ui

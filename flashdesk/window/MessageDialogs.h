#pragma once

#include <gtk/gtk.h>

#include <string>

namespace Flashdesk {

// A modal message box over parent (none: over the active window) with one OK button;
// the title chooses its icon: "Warning" a warning, "Error" an error, anything else
// information.
void ShowMessage(GtkWindow* parent, const std::string& title, const std::string& text);

// Routes the platform message boxes (the HEX loader's, the single-instance warning)
// into GTK message boxes.
void PresentMessageBoxesWithGtk();

} // namespace Flashdesk

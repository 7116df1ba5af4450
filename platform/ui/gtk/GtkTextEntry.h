#pragma once

#include "platform/ui/Backend.h"

#include <gtk/gtk.h>

#include <memory>
#include <span>

namespace Platform::Ui {

// A GtkEntry (a GtkTextView when multi-line) inside the native window, over the window's
// own image. It lives in the window itself, not in a window of its own, so typing into
// it never takes the activation away from the dialog.
std::unique_ptr<NativeTextEntry> MakeGtkTextEntry(GtkWidget* window, NativeTextEntryEvents& events);

// Whether the window's keyboard focus is in one of its text entries, which then get the
// keys (and the input method) before the window system does.
bool TextEntryHasFocus(GtkWidget* window);
// A press on the window outside its entries takes the focus from them, as a press on
// a dialog takes it from its edit box.
void DropTextEntryFocus(GtkWidget* window);
// Whether a shown entry of the window lies over one of the client rectangles.
bool TextEntryCovers(GtkWidget* window, std::span<const RECT> rects);

} // namespace Platform::Ui

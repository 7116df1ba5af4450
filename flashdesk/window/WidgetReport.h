#pragma once

#include <gtk/gtk.h>

namespace Flashdesk {

// What the window shows, for tests that drive the real program through the X server:
// when FLASHDESK_WIDGET_REPORT names a file, every SIGUSR2 writes into it (whole, by
// renaming) one line per named, mapped widget of every open window:
//   <name> TAB <x> TAB <y> TAB <width> TAB <height> TAB <text>
// with screen coordinates and the text the widget shows (a label's or a button's
// text, an entry's content, a progress bar's percentage, a check or radio button's
// 0 or 1, a message box's text). The first report is written when the main window
// appears, so a test knows when the signal is safe to send. Nothing happens without
// the variable.
void InstallWidgetReport(GtkWidget* mainWindow);

} // namespace Flashdesk

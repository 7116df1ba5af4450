#pragma once

// GTK reads its widget theme (Adwaita's is some 170 kB of CSS) when it makes the window
// settings, which is most of what a program's first window costs. The windows of this
// program draw every pixel themselves, so after DeferWidgetTheme the settings are made
// with an empty theme, and the desktop's theme is read when a GTK widget is about to be
// made.
namespace Platform::Ui {

// Called once GTK's settings exist: the environment names the user's theme again, so
// that a later reload of the theme and the programs started from here read theirs.
void SettleThemeChoice();
// Before a GTK widget (a text entry, a file chooser) is made: reads the desktop's theme
// if the empty one stands in for it. UI thread.
void EnsureWidgetTheme();

} // namespace Platform::Ui

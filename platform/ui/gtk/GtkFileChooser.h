#pragma once

#include "platform/ui/FileChooser.h"

namespace Platform::Ui {

// GtkFileChooserNative, modal; the chosen path or empty.
std::string ChooseFileWithGtk(const FileChoice& choice);

} // namespace Platform::Ui

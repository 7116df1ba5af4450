#pragma once

#include "platform/core/Export.h"

#include <functional>
#include <string>

namespace Platform {

// A modal message box with a title, a text and one OK button. Until a user interface
// installs its presenter (the GTK layer does), boxes are written to the log, which is
// what a headless program or a test needs.
using MessageBoxPresenter = std::function<void(const std::string& title, const std::string& text)>;

VANTOR_EXPORT void ShowMessageBox(const std::string& title, const std::string& text);

// Installs presenter and returns the one it replaces (empty for the logging default).
VANTOR_EXPORT MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter);

} // namespace Platform

#pragma once

#include "platform/core/Export.h"

#include <string>

namespace Platform::Ui {

enum class FileChoiceKind { OpenFile, Folder };

struct FileChoice {
    FileChoiceKind kind = FileChoiceKind::OpenFile;
    std::string title;
    // Where the chooser starts; the user's home when empty or missing.
    std::string startFolder;
    // For OpenFile: the filter's name and its glob ("User Light(*.xml)", "*.xml").
    std::string filterName;
    std::string filterPattern;
};

// Names a file whose first line answers every chooser in place of a person, for tests
// that drive the program from outside: the file is read at each choice, so a test
// rewrites it between choices; an empty or missing file answers as a cancel.
inline constexpr const char* kFileChooserAnswerVariable = "VANTOR_FILE_CHOOSER_ANSWER";

// The desktop's own file chooser (through the portal inside a sandbox), modal until
// the user answers. The chosen path, or empty when cancelled or when no desktop can
// show one (the headless back end).
VANTOR_EXPORT std::string ChooseFile(const FileChoice& choice);

} // namespace Platform::Ui

/*
 * Picks a file or folder for the caller. When the answer variable names a non-empty path, the
 * first line of that file stands in for the user. Otherwise only the GTK back end shows a real
 * chooser, and every other back end answers with an empty string, which the caller reads as a
 * cancel.
 */
#include "platform/ui/FileChooser.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/ui/WindowSystem.h"
#include "platform/ui/gtk/GtkFileChooser.h"

#include <cstdlib>

namespace Platform::Ui {
namespace {

constexpr const char* kLogArea = "ui";
// An answer is a path; anything longer is not one.
constexpr size_t kLongestAnswer = 4096;

std::string AnswerFromFile(const std::string& answerFile)
{
    const BoundedRead read = ReadRegularFile(answerFile, kLongestAnswer);
    std::string answer = read.content ? *read.content : std::string();
    // When there is no newline, find returns npos and substr(0, npos) keeps the whole text. A
    // missing or unreadable file gives an empty answer.
    answer = answer.substr(0, answer.find('\n'));
    Log(LogLevel::Info, kLogArea, "file chooser answered from %s: '%s'", answerFile.c_str(), answer.c_str());
    return answer;
}

} // namespace

std::string ChooseFile(const FileChoice& choice)
{
    if (const char* answerFile = std::getenv(kFileChooserAnswerVariable); answerFile && *answerFile)
        return AnswerFromFile(answerFile);
    if (CurrentBackendKind() != BackendKind::Gtk)
        return {};
    return ChooseFileWithGtk(choice);
}

} // namespace Platform::Ui

/*
 * Routes message boxes to the installed presenter, or to the log when none is installed. The
 * presenter is copied under the mutex and called after the mutex is released, so a presenter may
 * itself call either function without deadlocking.
 */
#include "platform/core/MessageBox.h"

#include "platform/core/Log.h"

#include <mutex>

namespace Platform {
namespace {

std::mutex g_mutex;
MessageBoxPresenter g_presenter;

} // namespace

void ShowMessageBox(const std::string& title, const std::string& text)
{
    MessageBoxPresenter presenter;
    {
        std::lock_guard lock(g_mutex);
        presenter = g_presenter;
    }
    if (presenter)
        presenter(title, text);
    else
        Log(LogLevel::Error, "message", "%s: %s", title.c_str(), text.c_str());
}

MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter)
{
    std::lock_guard lock(g_mutex);
    std::swap(g_presenter, presenter);
    return presenter;
}

} // namespace Platform

/*
 * Process-wide state kept in static members: the host's module handle, a font name and width, and
 * a set of window handles. It also runs the program's message loop, which drops every message that
 * arrives while Alt and F4 are both down.
 */
#include "zkui/core/Manager.h"

#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowSystem.h"

namespace Ui = Platform::Ui;

namespace ZKUI {

void* Manager::m_hInstance = nullptr;
std::string Manager::m_fontname;
int Manager::m_fontwidth = 0;
std::set<HWND> Manager::m_windows;

void Manager::SetInstance(void* instance) { m_hInstance = instance; }

void* Manager::GetInstance() { return m_hInstance; }

const char* Manager::GetTheme() { return "theme1/"; }

void Manager::SetFont(const std::string& name, int width)
{
    m_fontname = name;
    m_fontwidth = width;
}

std::string Manager::GetFontName() { return m_fontname; }

int Manager::GetFontWidth() { return m_fontwidth; }

int Manager::PreTranslateMessage(MSG*)
{
    // The high bit of the async state shows whether the key is down at the time of the call, not
    // when the message was posted.
    return (Ui::GetAsyncKeyState(Ui::VK_MENU) & 0x8000) && (Ui::GetAsyncKeyState(Ui::VK_F4) & 0x8000) ? 1 : 0;
}

void Manager::MessageLoop()
{
    MSG msg;
    while (Ui::GetMessage(&msg, nullptr, 0, 0) > 0) {
        if (PreTranslateMessage(&msg))
            continue;
        Ui::TranslateMessage(&msg);
        Ui::DispatchMessage(&msg);
    }
}

void Manager::AddWnd(HWND hwnd) { m_windows.insert(hwnd); }

void Manager::DeleteWnd(HWND hwnd) { m_windows.erase(hwnd); }

} // namespace ZKUI

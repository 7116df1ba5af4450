#pragma once

#include "zkui/core/ZKTypes.h"
#include "zkui/core/ZKUIExport.h"

#include <set>
#include <string>

namespace ZKUI {

// State the whole library shares, set up by the host program.
class ZKUI_API Manager {
public:
    // The host's module handle; kept for the host and handed to windows it creates.
    static void SetInstance(void* instance);
    static void* GetInstance();
    // The skin sub-folder of the theme.
    static const char* GetTheme();
    static void SetFont(const std::string& name, int width);
    static std::string GetFontName();
    static int GetFontWidth();
    // 1 while Alt and F4 are both held, so that the loop drops what they produce.
    static int PreTranslateMessage(MSG* msg);
    // The program's message loop: runs until WM_QUIT.
    static void MessageLoop();
    static void AddWnd(HWND hwnd);
    static void DeleteWnd(HWND hwnd);

    static void* m_hInstance;
    static std::string m_fontname;
    static int m_fontwidth;

private:
    static std::set<HWND> m_windows;
};

} // namespace ZKUI

#pragma once

#include "zkui/core/ZKTypes.h"

#include <array>
#include <string>
#include <vector>

namespace ZKUI {
class MControl;
class MDialog;
class MPanel;
} // namespace ZKUI

// The five stacked pages of the main window, each an "MTabLayout" (ids 48 to 52) of
// which one is visible. Controls and areas of a page are made inside its layout, so
// showing or hiding the layout shows or hides them, and a page's areas are painted
// over the window's background picture. Only when a page's layout could not be made
// do its members stand on the dialog, and the set shows and hides them with the page.
class PageSet {
public:
    static constexpr int kPageCount = 5;

    explicit PageSet(ZKUI::MDialog& dialog);

    // Makes the layouts, page 1 visible.
    void CreateLayouts(unsigned firstId, ZKUI::CRect rect);
    ZKUI::MControl* CreateOnPage(int page, const std::string& className, unsigned id, ZKUI::CRect rect,
        const std::string& title = {}, int a = 1, int b = 1);
    ZKUI::MControl* CreateAreaOnPage(int page, const std::string& className, unsigned id, ZKUI::CRect rect);
    // Removes (and deletes) the page's controls whose ids lie in [first, last].
    void RemoveFromPage(int page, unsigned first, unsigned last);
    void SetPageVisible(int page, bool visible);
    bool IsPageVisible(int page) const;
    // The page's controls in creation order.
    std::vector<ZKUI::MControl*> ControlsOf(int page) const;

private:
    struct Member {
        ZKUI::MControl* control = nullptr;
        bool inLayout = false;
    };
    struct Page {
        ZKUI::MPanel* layout = nullptr;
        std::vector<Member> members;
        bool visible = false;
    };

    ZKUI::MControl* Adopt(Page& page, ZKUI::MControl* control, bool inLayout);

    ZKUI::MDialog& m_dialog;
    std::array<Page, kPageCount> m_pages {};
};

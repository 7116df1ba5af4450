#pragma once

#include "platform/ui/FileChooser.h"
#include "vantordriver/shell/ControllerView.h"
#include "zkui/core/ZKTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CustomLightDlg;
class CustomLightPage;
namespace ZKUI {
class MDialog;
class MWindow;
class MenuWnd;
class PaintManager;
class UserLightListBox;
class VantorKeyboardCtrl;
} // namespace ZKUI

// The Custom Light page's controls over its logic: the user-light list (selection,
// rename in place, delete, the add and "Save to custom mode" menu), the colour pop-up
// opened from the keyboard picture, and painting the keys with the colour it posts.
class CustomLightPageUi {
public:
    // From the user-light menu: wParam the event kind, lParam the item.
    static constexpr ZKUI::UINT kMenuMessage = 7643;
    // The list's menu opens once the right click that asked for it is over.
    static constexpr ZKUI::UINT kOpenMenuMessage = 0x8805;
    static constexpr ZKUI::UINT kAddLightItem = 100;
    static constexpr ZKUI::UINT kFirstSlotItem = 201; // to 205

    // Asks the user for a path; empty when cancelled.
    using FileChooser = std::function<std::string(const Platform::Ui::FileChoice&)>;

    CustomLightPageUi(ZKUI::MDialog& window, CustomLightPage& page);
    ~CustomLightPageUi();
    CustomLightPageUi(const CustomLightPageUi&) = delete;
    CustomLightPageUi& operator=(const CustomLightPageUi&) = delete;

    // The list and the picture, once the window made them (either may be null).
    void Attach(ZKUI::UserLightListBox* list, ZKUI::VantorKeyboardCtrl* keyboard);

    void ShowRows(const std::vector<UserLightRow>& rows, int selectedRow);
    ZKUI::LRESULT OnListEvent(ZKUI::UINT code, ZKUI::WPARAM wParam, ZKUI::LPARAM lParam);
    // A click on the picture: the colour pop-up for the checked keys, or for the
    // clicked key alone.
    ZKUI::LRESULT OnKeyboardClick();
    ZKUI::LRESULT OnColourChosen(ZKUI::COLORREF colour);
    ZKUI::LRESULT OpenMenu();
    ZKUI::LRESULT OnMenuChoice(ZKUI::WPARAM kind, ZKUI::LPARAM item);
    void ClosePopup();
    // The desktop's chooser unless replaced.
    void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    // The row's light to a file in a folder the user picks; the path written or empty.
    std::string ExportRow(int row);
    // A file the user picks becomes a new light; its id, or 0.
    int ImportFile();
    bool PopupOpen() const { return m_popup != nullptr; }

    // The page's windows open now (the colour pop-up, the list menu), for the widget
    // report.
    struct OpenWindow {
        ZKUI::MWindow* window;
        ZKUI::PaintManager* paint;
    };
    std::vector<OpenWindow> OpenWindows() const;
    ZKUI::UserLightListBox* List() const { return m_list; }

private:
    ZKUI::MDialog& m_window;
    CustomLightPage& m_page;
    ZKUI::UserLightListBox* m_list = nullptr;
    ZKUI::VantorKeyboardCtrl* m_keyboard = nullptr;
    std::unique_ptr<CustomLightDlg> m_popup;
    ZKUI::MenuWnd* m_openMenu = nullptr;
    FileChooser m_chooseFile = Platform::Ui::ChooseFile;
};

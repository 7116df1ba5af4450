/*
 * Connects the Custom Light page's window controls to the CustomLightPage logic. Attach hands over
 * the list and keyboard controls, and ShowRows refills the list from page rows. Events the window
 * forwards from the list, the keyboard, the colour pop-up and the context menu become page calls.
 * At most one colour pop-up is owned at a time; it closes before another opens or the list is
 * right-clicked. The modal menu is tracked only while shown, so OpenWindows can report both.
 */
#include "vantordriver/app/CustomLightPageUi.h"

#include "platform/core/KnownFolders.h"
#include "platform/core/Log.h"
#include "platform/ui/WindowSystem.h"
#include "vantordriver/app/CustomLightDlg.h"
#include "vantordriver/shell/CustomLightPage.h"
#include "vantordriver/shell/Texts.h"
#include "zkui/controls/keyboard/VantorKeyboardCtrl.h"
#include "zkui/controls/list/UserLightListBox.h"
#include "zkui/controls/menu/MenuPlacement.h"
#include "zkui/controls/menu/MenuWnd.h"
#include "zkui/core/ControlNotify.h"
#include "zkui/core/MDialog.h"

#include <map>

namespace Ui = Platform::Ui;
using namespace ZKUI;

namespace {

constexpr const char* kLogArea = "VantorDriver";
constexpr const char* kMenuSkin = "img_menu_bkg.png";
constexpr int kMenuFrame = 30;
constexpr int kMenuWidthChinese = 200;
constexpr int kMenuWidth = 230;
constexpr int kTextAddLight = 573;
constexpr int kTextFirstSlot = 811;
constexpr int kSlots = 5;
constexpr int kTextUserLights = 571;
constexpr const char* kExchangeFilter = "User Light(*.xml)";
constexpr const char* kExchangePattern = "*.xml";
constexpr const char* kListFont = "Arial";
constexpr int kListTextSize = 14;
constexpr int kMenuTextSize = 13;
constexpr ARGB kListText = 0xFFE6E6E6;
// Every row carries the icon's name as its second string; the list draws the strip.
constexpr const char* kRowIcon = "icon/icon_userlight.png";
constexpr int kRowIconFrames = 2;

} // namespace

CustomLightPageUi::CustomLightPageUi(MDialog& window, CustomLightPage& page)
    : m_window(window)
    , m_page(page)
{
}

CustomLightPageUi::~CustomLightPageUi() { ClosePopup(); }

// A null list is accepted and only skips the styling. Every later method checks the pointers
// before use.
void CustomLightPageUi::Attach(UserLightListBox* list, VantorKeyboardCtrl* keyboard)
{
    m_list = list;
    m_keyboard = keyboard;
    if (!m_list)
        return;
    m_list->SetFont(kListFont, kListTextSize, FontStyleRegular);
    m_list->SetTextColor(kListText);
    m_list->SetImage(kRowIcon, kRowIconFrames);
    m_list->SetDelBtnImage("icon/icon_userlight_del.png", 2);
    m_list->SetEditBtnImage("icon/icon_userlight_export.png", 2);
    m_list->SetImportBtnImage("icon/icon_userlight_import.png", 2);
}

// Rebuilds the list from scratch. Each item carries its light id as data and is checked when
// marked, and the selection is set once all rows are in.
void CustomLightPageUi::ShowRows(const std::vector<UserLightRow>& rows, int selectedRow)
{
    if (!m_list)
        return;
    m_list->DeleteAllItems();
    for (const UserLightRow& row : rows) {
        const int index = m_list->AddString(row.name, static_cast<LONG>(row.lightId), kRowIcon);
        m_list->SetItemCheck(index, row.marked ? 1 : 0);
    }
    m_list->SetCurSel(selectedRow);
}

LRESULT CustomLightPageUi::OnListEvent(UINT code, WPARAM wParam, LPARAM lParam)
{
    switch (code) {
    case MCTL_PRESSED: {
        // wParam is the row and lParam the part of it that was pressed; each branch returns 1 only
        // on success.
        const int row = static_cast<int>(wParam);
        if (lParam == ZKListBox::kOnDeleteButton)
            return m_page.DeleteUserLight(row) ? 1 : 0;
        if (lParam == ZKListBox::kOnEditButton)
            return ExportRow(row).empty() ? 0 : 1;
        if (lParam == ZKListBox::kOnImportButton)
            return ImportFile() > 0 ? 1 : 0;
        if (lParam == ZKListBox::kOnRow)
            return m_page.SelectUserLight(row) ? 1 : 0;
        return 0;
    }
    case MCTL_RCLICK:
        ClosePopup();
        // Posted rather than opened here, so the menu opens after the list has finished with the
        // click.
        Ui::PostMessage(m_window.GetSafeHwnd(), kOpenMenuMessage, 0, 0);
        return 1;
    case MCTL_EDITEND: {
        // The edited row comes in lParam. Without a list there is nothing to check, and the edit
        // counts as accepted.
        const int row = static_cast<int>(lParam);
        if (!m_list || m_page.RenameUserLight(row, m_list->GetItemText(row)))
            return 1;
        // An empty or refused name: the row shows the stored one again.
        ShowRows(m_page.Rows(), m_page.SelectedRow());
        return 0;
    }
    default:
        return 0;
    }
}

LRESULT CustomLightPageUi::OnKeyboardClick()
{
    ClosePopup();
    // The pop-up opens only when there is something to paint: two or more checked keys, or a
    // focused key. A single checked key without focus opens nothing.
    if (!m_keyboard || (m_keyboard->GetCheckItemCount() < 2 && m_keyboard->GetCurrentKeyValue() == 0))
        return 0;
    Ui::POINT cursor {};
    Ui::GetCursorPos(&cursor);
    m_popup = std::make_unique<CustomLightDlg>(m_window.GetSafeHwnd());
    // Beside the pointer; near the screen's right or bottom edge it opens on the other
    // side of the pointer, mirrored, so the whole pop-up shows and the pointer stays clear.
    const int dx = CustomLightDlg::kCursorDx, dy = CustomLightDlg::kCursorDy;
    // Tries the cursor plus (8, 12) first, with the cursor minus (8, 12) as the mirrored
    // alternative on the cursor's work area.
    const CPoint at = PlaceOnWorkArea(CPoint(cursor.x + dx, cursor.y + dy),
        CSize(CustomLightDlg::kWidth, CustomLightDlg::kHeight), WorkAreaAt(cursor, m_window.GetSafeHwnd()),
        CPoint(cursor.x - dx, cursor.y - dy));
    if (!m_popup->Open(at)) {
        Platform::Log(Platform::LogLevel::Error, kLogArea, "the colour pop-up cannot be opened");
        m_popup.reset();
        return 0;
    }
    return 1;
}

LRESULT CustomLightPageUi::OnColourChosen(COLORREF colour)
{
    if (!m_keyboard)
        return 1;
    // The checked keys and the focused one take the colour.
    std::map<int, uint32_t> painted;
    // Keyed by key value, so a focused key that is also checked is painted once.
    for (const KEY_INFO* key : m_keyboard->GetKeyItems())
        if (key->checked)
            painted[static_cast<int>(key->keyValue)] = colour;
    if (const DWORD focused = m_keyboard->GetCurrentKeyValue())
        painted[static_cast<int>(focused)] = colour;
    // With no keys to paint, nothing is sent to the page.
    if (painted.empty())
        return 1;
    // A failure is only logged; the event counts as handled either way.
    if (const OperationResult result = m_page.PaintKeys(painted); !result)
        Platform::Log(Platform::LogLevel::Warning, kLogArea, "painting keys: %s", result.Message().c_str());
    return 1;
}

LRESULT CustomLightPageUi::OpenMenu()
{
    Ui::POINT cursor {};
    Ui::GetCursorPos(&cursor);
    MenuWnd menu(nullptr);
    // The menu is narrower for the Chinese interface.
    const int width = UiLanguage() == kLanguageChinese ? kMenuWidthChinese : kMenuWidth;
    if (!menu.Create(m_window.GetSafeHwnd(), CPoint(cursor.x, cursor.y), kMenuMessage, kMenuSkin, kMenuFrame, width, 1))
        return 0;
    // The longest item, "Save to custom mode 5", fits the menu's width at this size.
    menu.SetMenuFont(kListFont, kMenuTextSize, FontStyleRegular);
    menu.AddMenu(GetText(kTextAddLight), kAddLightItem, "menu_icon_addlight.png");
    for (int slot = 0; slot < kSlots; ++slot)
        menu.AddMenu(GetText(kTextFirstSlot + slot), kFirstSlotItem + static_cast<UINT>(slot), "menu_icon_savelight.png");
    // Points at the stack menu only while ShowModal runs, so OpenWindows never reports it after it
    // returns.
    m_openMenu = &menu;
    menu.ShowModal(Ui::SW_SHOW);
    m_openMenu = nullptr;
    return 1;
}

LRESULT CustomLightPageUi::OnMenuChoice(WPARAM kind, LPARAM item)
{
    if (kind != MCTL_CLICKED)
        return 1;
    if (item == kAddLightItem) {
        // The result of adding is not checked; the handler returns 1 regardless.
        m_page.AddUserLight();
        return 1;
    }
    if (item >= kFirstSlotItem && item < kFirstSlotItem + kSlots) {
        // Item ids map to slots 1 to 5: kFirstSlotItem + 2 saves to slot 3.
        const int slot = static_cast<int>(item - kFirstSlotItem) + 1;
        if (const OperationResult result = m_page.SaveToCustomSlot(slot); !result)
            Platform::Log(Platform::LogLevel::Warning, kLogArea, "custom mode %d: %s", slot, result.Message().c_str());
    }
    return 1;
}

void CustomLightPageUi::ClosePopup()
{
    if (!m_popup)
        return;
    m_popup->ClosePopup();
    m_popup.reset();
}

std::vector<CustomLightPageUi::OpenWindow> CustomLightPageUi::OpenWindows() const
{
    std::vector<OpenWindow> open;
    if (m_popup)
        open.push_back({ m_popup.get(), &m_popup->GetPaintManager() });
    if (m_openMenu)
        open.push_back({ m_openMenu, &m_openMenu->GetPaintManager() });
    return open;
}

// An out-of-range row returns empty without asking for a folder, and so does a cancelled choice.
// On success the written path is returned.
std::string CustomLightPageUi::ExportRow(int row)
{
    if (row < 0 || row >= static_cast<int>(m_page.Lights().size()))
        return {};
    const std::string folder = m_chooseFile(
        { Platform::Ui::FileChoiceKind::Folder, GetText(kTextUserLights), Platform::DocumentsFolder(), {}, {} });
    if (folder.empty())
        return {};
    const std::string written = m_page.ExportUserLight(row, folder);
    if (written.empty())
        Platform::Log(Platform::LogLevel::Warning, kLogArea, "the user light could not be written to %s", folder.c_str());
    else
        Platform::Log(Platform::LogLevel::Info, kLogArea, "user light exported to %s", written.c_str());
    return written;
}

// Returns the new light's id, or 0 when no file is chosen; an id of 0 or less from the page is
// logged with its reason.
int CustomLightPageUi::ImportFile()
{
    const std::string path = m_chooseFile({ Platform::Ui::FileChoiceKind::OpenFile, GetText(kTextUserLights),
        Platform::DocumentsFolder(), kExchangeFilter, kExchangePattern });
    if (path.empty())
        return 0;
    std::string whyNot;
    const int id = m_page.ImportUserLight(path, &whyNot);
    if (id <= 0)
        Platform::Log(Platform::LogLevel::Warning, kLogArea, "no user light imported: %s", whyNot.c_str());
    return id;
}

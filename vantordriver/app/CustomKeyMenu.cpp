/*
 * Builds and runs the pop-up menu that assigns a function to one key. It shows a main menu of
 * category rows plus "Default", three sub-menus linked to their rows, and either a key-capture or
 * a macro pop-up when the pointer rests on one of those rows. The owner window forwards the menus'
 * posted events to OnMenuEvent and OnSubMenuEvent, and pop-up results to OnKeysCaptured and
 * AssignMacro. Open records the key code that every later Assign sends to the controller. Close
 * tears down every window, including on destruction.
 */
#include "vantordriver/app/CustomKeyMenu.h"

#include "vantordriver/app/MenuCustomKeyDlg.h"
#include "vantordriver/app/MenuMacroDlg.h"

#include "platform/core/Log.h"
#include "platform/ui/WindowSystem.h"
#include "vantordriver/keys/KeyActions.h"
#include "vantordriver/shell/Texts.h"
#include "vantordriver/shell/VantorController.h"
#include "zkui/controls/menu/MenuItem.h"
#include "zkui/controls/menu/VantorMenuWnd.h"
#include "zkui/core/ControlNotify.h"

namespace Ui = Platform::Ui;
using namespace ZKUI;

namespace {

constexpr const char* kMenuSkin = "img_menubkg.png";
constexpr int kMenuFrame = 20;
constexpr int kMenuWidth = 180;
constexpr int kMenuBackMode = 1;
// Item id of the "Default" row, distinct from the category ids, which are macro types.
constexpr unsigned kDefaultItem = 0;
// Added to a row's screen corner: a corner at (300, 200) puts the pop-up at (295, 190).
const CPoint kPopupOffset { -5, -10 };
// The rows of the main menu after the categories that open something beside them.
constexpr int kMenuCategories[] = { MacroType::kSystemCommand, MacroType::kMultimedia, MacroType::kMacro,
    MacroType::kMouse, MacroType::kKeyCommand };
// Only these three categories get sub-menus; the macro and key-command rows open pop-ups on hover
// instead.
constexpr int kSubMenuCategories[] = { MacroType::kSystemCommand, MacroType::kMultimedia, MacroType::kMouse };

// Gives 0 for a macro type with no known category.
int TextIdOfCategory(int macroType)
{
    const ActionCategory* category = FindActionCategory(macroType);
    return category ? category->textId : 0;
}

// Finds the entry's category, then scans that category's sub-menu list for the id; 0 when no list
// holds it.
int TextIdOfEntry(unsigned entryId)
{
    for (const auto& [id, textId] : CustomKeyMenu::SubMenuEntries(CustomKeyMenu::CategoryOfEntry(entryId)))
        if (id == entryId)
            return textId;
    return 0;
}

// The menus destroy their own windows when they close after a choice.
bool IsShownWindow(const VantorMenuWnd& menu) { return Ui::IsWindow(menu.GetSafeHwnd()); }

} // namespace

CustomKeyMenu::CustomKeyMenu(VantorController& controller) : m_controller(controller) {}

CustomKeyMenu::~CustomKeyMenu() { Close(); }

// Checks system commands, then multimedia, then mouse functions, so an id found in more than one
// table counts for the first. An id in none gives 0, which OnSubMenuEvent ignores.
int CustomKeyMenu::CategoryOfEntry(unsigned entryId)
{
    const int id = static_cast<int>(entryId);
    if (FindSystemCommand(id))
        return MacroType::kSystemCommand;
    if (FindMultimediaCommand(id))
        return MacroType::kMultimedia;
    if (FindMouseFunction(id))
        return MacroType::kMouse;
    return 0;
}

// An unknown category gives an empty list. The table ids become unsigned menu item ids, the same
// ids CategoryOfEntry takes back.
std::vector<std::pair<unsigned, int>> CustomKeyMenu::SubMenuEntries(int category)
{
    std::vector<std::pair<unsigned, int>> entries;
    auto add = [&entries](const auto& table) {
        for (const auto& entry : table)
            entries.emplace_back(static_cast<unsigned>(entry.id), entry.textId);
    };
    if (category == MacroType::kSystemCommand)
        add(SystemCommands());
    else if (category == MacroType::kMultimedia)
        add(MultimediaCommands());
    else if (category == MacroType::kMouse)
        add(MouseFunctions());
    return entries;
}

// The menu window is owned by the returned pointer; a failed Create is logged and yields null,
// which callers skip.
std::unique_ptr<VantorMenuWnd> CustomKeyMenu::MakeMenu(Ui::HWND owner, CPoint at, unsigned message)
{
    auto menu = std::make_unique<VantorMenuWnd>(nullptr);
    if (!menu->Create(owner, at, message, kMenuSkin, kMenuFrame, kMenuWidth, kMenuBackMode)) {
        Platform::Log(Platform::LogLevel::Warning, "keys", "the key menu window could not be made");
        return nullptr;
    }
    return menu;
}

// Closing first removes any earlier menu, sub-menus and pop-ups. A key code of 0 is refused before
// any window is made.
bool CustomKeyMenu::Open(Ui::HWND owner, int keyCode, CPoint screenPoint)
{
    Close();
    if (keyCode == 0)
        return false;
    m_keyCode = keyCode;
    m_menu = MakeMenu(owner, screenPoint, UM_KEY_MENU);
    if (!m_menu)
        return false;
    // Each category row uses its macro type as item id, which OnMenuEvent and PopupPointFor depend
    // on.
    for (int category : kMenuCategories)
        m_menu->AddMenu(GetText(TextIdOfCategory(category)), static_cast<unsigned>(category), std::string(), 1);
    m_menu->AddMenu(GetText(TextIdOfCategory(MacroType::kDefault)), kDefaultItem);
    // The sub-menus are linked to their rows, so that the menu chain opens them beside
    // the row and keeps the chain open while the pointer moves between them.
    for (int category : kSubMenuCategories) {
        // A sub-menu that cannot be made is skipped, and its row then opens nothing beside it.
        std::unique_ptr<VantorMenuWnd> sub = MakeMenu(owner, screenPoint, UM_KEY_SUBMENU);
        if (!sub)
            continue;
        for (const auto& [id, textId] : SubMenuEntries(category))
            sub->AddMenu(GetText(textId), id);
        // The main menu row only borrows the pointer; m_subMenus keeps ownership of the sub-menu
        // window.
        if (MenuItem* row = m_menu->GetItem(static_cast<unsigned>(category)))
            row->SetPopupMenu(sub.get());
        m_subMenus.push_back(std::move(sub));
    }
    m_menu->ShowWindow(Ui::SW_SHOW);
    return true;
}

void CustomKeyMenu::Close()
{
    // Pop-ups go first, then sub-menus, then the main menu.
    ClosePopups();
    for (auto& sub : m_subMenus)
        if (IsShownWindow(*sub))
            sub->DestroyWindow();
    m_subMenus.clear();
    if (m_menu && IsShownWindow(*m_menu))
        m_menu->DestroyWindow();
    m_menu.reset();
    // Resetting the hovered row lets the next menu react to its first hover.
    m_hoveredItem = 0;
}

void CustomKeyMenu::ClosePopups()
{
    if (m_capturePopup && Ui::IsWindow(m_capturePopup->GetSafeHwnd()))
        m_capturePopup->DestroyWindow();
    m_capturePopup.reset();
    if (m_macroPopup && Ui::IsWindow(m_macroPopup->GetSafeHwnd()))
        m_macroPopup->DestroyWindow();
    m_macroPopup.reset();
}

// Needs m_menu; both callers return early without it.
CPoint CustomKeyMenu::PopupPointFor(unsigned row) const
{
    // Overlapping the row a little, so that the pointer moves straight from the row
    // into the pop-up.
    const CPoint corner = m_menu->GetItemScreenPoint(row);
    return CPoint(corner.x + kPopupOffset.x, corner.y + kPopupOffset.y);
}

void CustomKeyMenu::OpenMacroPopup()
{
    if (!m_menu)
        return;
    std::vector<MacroRecord> macros;
    // The list is read from the store on every hover, so the pop-up shows the macros stored at
    // that moment.
    m_controller.Store().ListMacros(macros);
    m_macroPopup = std::make_unique<MenuMacroDlg>();
    if (!m_macroPopup->Open(m_menu->GetOwner(), PopupPointFor(static_cast<unsigned>(MacroType::kMacro)),
            std::move(macros))) {
        Platform::Log(Platform::LogLevel::Warning, "keys", "the macro pop-up could not be made");
        m_macroPopup.reset();
    }
}

// A macro the store lacks leaves the menu open and the key unchanged. Otherwise the menu closes
// and the key gets the stored id and name.
bool CustomKeyMenu::AssignMacro(int macroId)
{
    MacroRecord macro;
    if (!m_controller.Store().GetMacro(macroId, macro)) {
        Platform::Log(Platform::LogLevel::Warning, "keys", "macro %d is not stored; the key keeps its assignment",
            macroId);
        return false;
    }
    Close();
    Assign(MacroType::kMacro, macro.macroId, macro.name);
    return true;
}

void CustomKeyMenu::OpenCapturePopup()
{
    if (!m_menu)
        return;
    m_capturePopup = std::make_unique<MenuCustomKeyDlg>();
    if (!m_capturePopup->Open(m_menu->GetOwner(), PopupPointFor(static_cast<unsigned>(MacroType::kKeyCommand)))) {
        Platform::Log(Platform::LogLevel::Warning, "keys", "the key-capture pop-up could not be made");
        m_capturePopup.reset();
    }
}

void CustomKeyMenu::OnKeysCaptured()
{
    if (!m_capturePopup)
        return;
    // The assignment is copied out before Close destroys and frees the pop-up.
    const KeyAssignmentRecord assignment = m_capturePopup->Capture().Assignment();
    Close();
    Assign(assignment);
}

bool CustomKeyMenu::IsOpen() const { return m_menu && IsShownWindow(*m_menu); }

// Only "Default" acts on a click. The pop-up rows act on hover, and moving to another row closes
// the current pop-up. Repeated hovers on the same row are ignored.
void CustomKeyMenu::OnMenuEvent(unsigned kind, unsigned itemId)
{
    if (kind == MCTL_CLICKED && itemId == kDefaultItem) {
        Close();
        Assign(MacroType::kDefault, 0, std::string());
        return;
    }
    if (kind != MCTL_HOVER || itemId == m_hoveredItem || !IsOpen())
        return;
    m_hoveredItem = itemId;
    ClosePopups();
    if (itemId == static_cast<unsigned>(MacroType::kKeyCommand))
        OpenCapturePopup();
    else if (itemId == static_cast<unsigned>(MacroType::kMacro))
        OpenMacroPopup();
}

void CustomKeyMenu::OnSubMenuEvent(unsigned kind, unsigned entryId)
{
    if (kind != MCTL_CLICKED)
        return;
    const int category = CategoryOfEntry(entryId);
    // A click on an id that belongs to no category changes nothing.
    if (category == 0)
        return;
    Assign(category, static_cast<int>(entryId), GetText(TextIdOfEntry(entryId)));
}

// Packs the type, value and text into a record for the controller.
void CustomKeyMenu::Assign(int macroType, int value, const std::string& text)
{
    KeyAssignmentRecord assignment;
    assignment.macroType = macroType;
    assignment.macroValue = value;
    assignment.macroDesc = text;
    Assign(assignment);
}

void CustomKeyMenu::Assign(const KeyAssignmentRecord& assignment)
{
    // Every assignment goes to the key recorded by Open. A failure is only logged, and the key
    // keeps what it had.
    const int keyCode = m_keyCode;
    if (const OperationResult result = m_controller.AssignKey(keyCode, assignment); !result)
        Platform::Log(Platform::LogLevel::Warning, "keys", "key 0x%02X kept its assignment: %s", keyCode,
            result.Message().c_str());
}

// Windows already destroyed or hidden add nothing. Rects are turned into screen coordinates, and
// controls without a title get an empty one.
void CustomKeyMenu::AddShownItems(MWindow& window, PaintManager& paintManager, std::vector<ShownItem>& shown)
{
    if (!Ui::IsWindow(window.GetSafeHwnd()) || !window.IsWindowVisible())
        return;
    for (MControl* control : paintManager.GetControls()) {
        if (!control->IsVisible())
            continue;
        CRect rect = control->GetRect();
        window.ClientToScreen(&rect);
        auto* titled = dynamic_cast<MControlFont*>(control);
        shown.push_back({ control->GetControlID(), rect, titled ? titled->GetTitle() : std::string() });
    }
}

// Collects rows in order: main menu, sub-menus, capture pop-up, then macro pop-up.
std::vector<CustomKeyMenu::ShownItem> CustomKeyMenu::ShownItems() const
{
    std::vector<ShownItem> shown;
    // Menu rows and the pop-up's controls alike; their ids do not overlap.
    auto collect = [&shown](MWindow& window, PaintManager& paintManager) { AddShownItems(window, paintManager, shown); };
    if (m_menu)
        collect(*m_menu, m_menu->GetPaintManager());
    for (const auto& sub : m_subMenus)
        collect(*sub, sub->GetPaintManager());
    if (m_capturePopup)
        collect(*m_capturePopup, m_capturePopup->GetPaintManager());
    if (m_macroPopup)
        collect(*m_macroPopup, m_macroPopup->GetPaintManager());
    return shown;
}

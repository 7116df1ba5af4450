#include "vantordriver/app/MacroStepMenu.h"

#include "platform/core/Log.h"
#include "platform/ui/WindowSystem.h"
#include "vantordriver/shell/Texts.h"
#include "zkui/controls/base/MControlFont.h"

namespace Ui = Platform::Ui;
using namespace ZKUI;

namespace {

constexpr const char* kMenuSkin = "img_menubkg.png";
constexpr int kMenuFrame = 20;
constexpr int kMenuWidth = 180;
constexpr int kMenuBackMode = 1;
constexpr int kTextInsertDelay = 376;
constexpr int kTextDelete = 377;

} // namespace

MacroStepMenu::~MacroStepMenu() { Close(); }

bool MacroStepMenu::Open(HWND owner, int row, CPoint screenPoint)
{
    Close();
    m_row = row;
    m_menu = std::make_unique<VantorMenuWnd>(nullptr);
    if (!m_menu->Create(owner, screenPoint, UM_STEP_MENU, kMenuSkin, kMenuFrame, kMenuWidth, kMenuBackMode)) {
        Platform::Log(Platform::LogLevel::Warning, "macros", "the step list's menu could not be made");
        m_menu.reset();
        return false;
    }
    m_menu->AddMenu(GetText(kTextInsertDelay), kInsertDelayItem);
    if (row >= 0)
        m_menu->AddMenu(GetText(kTextDelete), kDeleteStepItem);
    m_menu->ShowWindow(Ui::SW_SHOW);
    return true;
}

void MacroStepMenu::Close()
{
    // After a choice the menu has destroyed its window itself.
    if (m_menu && Ui::IsWindow(m_menu->GetSafeHwnd()))
        m_menu->DestroyWindow();
    m_menu.reset();
}

std::vector<MacroStepMenu::ShownItem> MacroStepMenu::ShownItems() const
{
    std::vector<ShownItem> shown;
    if (!m_menu || !Ui::IsWindow(m_menu->GetSafeHwnd()) || !m_menu->IsWindowVisible())
        return shown;
    for (MControl* control : m_menu->GetPaintManager().GetControls()) {
        if (!control->IsVisible())
            continue;
        CRect rect = control->GetRect();
        m_menu->ClientToScreen(&rect);
        auto* titled = dynamic_cast<MControlFont*>(control);
        shown.push_back({ control->GetControlID(), rect, titled ? titled->GetTitle() : std::string() });
    }
    return shown;
}

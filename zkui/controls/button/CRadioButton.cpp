/*
 * A radio button: a check button whose click always checks it and then unchecks every same-class,
 * same-group sibling, hidden and disabled ones included.
 */
#include "zkui/controls/button/CRadioButton.h"

namespace ZKUI {

CRadioButton::CRadioButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : CCheckButton(parent, id, rect, title, visible, enabled)
{
}

const char* CRadioButton::GetClassNameW() const { return "RadioButton"; }

void CRadioButton::InitControl(PaintManager* manager)
{
    MButton::InitControl(manager);
    // The eight-frame radio strip replaces whatever image the base set up.
    SetImage("img_radio_button.png", 8);
}

void CRadioButton::ApplyUserCheck()
{
    // Set rather than toggled, so a click on a checked radio button leaves it checked.
    m_check = 1;
    AfterChecked();
}

// false lets hidden and disabled siblings lose their check too.
void CRadioButton::AfterChecked() { ResetGroupCheck(*this, false); }

void CRadioButton::UncheckForGroup()
{
    m_check = 0;
    // A disabled member keeps its disabled look.
    m_state = m_enabled ? StateNormal : StateDisabled;
    RepaintWithNewCache();
}

} // namespace ZKUI

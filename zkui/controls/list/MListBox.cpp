#include "zkui/controls/list/MListBox.h"

namespace ZKUI {

MListBox::MListBox(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : ZKListBox(parent, id, rect, title, visible, enabled)
{
    // The raised-control and accent colours of the suite: a plain list shows where the
    // pointer is and what is chosen without the macro list's row look.
    m_hotColour = 0xFF343846;
    m_selectColour = 0xFF39A5FF;
    m_textColor = 0xFFE6E6E6;
}

const char* MListBox::GetClassNameW() const { return "MListBox"; }

} // namespace ZKUI

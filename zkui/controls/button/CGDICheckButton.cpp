/*
 * Builds a check button that switches to the desktop's font through UseSystemFont when
 * constructed; everything else comes from CCheckButton.
 */
#include "zkui/controls/button/CGDICheckButton.h"

namespace ZKUI {

CGDICheckButton::CGDICheckButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : CCheckButton(parent, id, rect, title, visible, enabled)
{
    UseSystemFont();
}

} // namespace ZKUI

/*
 * A push button that draws its title in the system font.
 */
#include "zkui/controls/button/GDIButton.h"

namespace ZKUI {

GDIButton::GDIButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MButton(parent, id, rect, title, visible, enabled)
{
    UseSystemFont();
}

} // namespace ZKUI

/*
 * Builds a text button that switches to the desktop's font when constructed; everything else comes
 * from CTextButton.
 */
#include "zkui/controls/button/CGDITextButton.h"

namespace ZKUI {

CGDITextButton::CGDITextButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : CTextButton(parent, id, rect, title, visible, enabled)
{
    UseSystemFont();
}

} // namespace ZKUI

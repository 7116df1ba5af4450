/*
 * A label drawn exactly as MText, but switched to the system font when constructed.
 */
#include "zkui/controls/text/CGDIText.h"

namespace ZKUI {

CGDIText::CGDIText(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MText(parent, id, rect, title, visible, enabled)
{
    UseSystemFont();
}

} // namespace ZKUI

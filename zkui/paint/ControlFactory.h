#pragma once

#include "zkui/core/ZKUIExport.h"
#include "zkui/core/ZKTypes.h"

#include <string>

namespace ZKUI {

class MControl;
class MObject;

// Makes controls by class name from one table. a is the initial "visible" flag and b
// the "enabled" flag; each class takes the arguments its constructor has.
namespace ControlFactory {

// The dialog knows the full table and "CArea"; a panel knows most of it and
// "UserLightListBox" in addition. A panel's areas are made from what the panel knows
// and "CArea": a page's background rules have to stand inside its layout, since the
// window's own areas are painted before every control and so under the window's
// background picture.
enum class Scope { Dialog, Panel, PanelArea };

// A new control not yet bound to a manager; null for a name the scope does not know,
// or (with a log line) for a known class this build does not carry yet.
ZKUI_API MControl* Create(Scope scope, MObject* parent, const std::string& className, UINT id, CRect rect,
    const std::string& title, int a, int b);

} // namespace ControlFactory
} // namespace ZKUI

#include "zkui/controls/button/GroupMember.h"

#include "zkui/controls/base/MControl.h"
#include "zkui/core/PaintManager.h"

namespace ZKUI {

void GroupMember::ResetGroupCheck(MControl& self, bool onlyActive)
{
    MObject* parent = self.GetParantObject();
    if (!parent)
        return;
    std::vector<MControl*> siblings;
    // A control's siblings are its parent control's children; under a window (a
    // dialog, a menu) they are the window's top-level controls.
    if (auto* parentControl = dynamic_cast<MControl*>(parent))
        siblings = parentControl->GetControls();
    else if (self.GetManager())
        siblings = self.GetManager()->GetControls();
    for (MControl* sibling : siblings) {
        if (sibling == &self || !sibling->IsClass(self.GetClassNameW()))
            continue;
        auto* member = dynamic_cast<GroupMember*>(sibling);
        if (!member || member->GetGroupName() != m_groupName)
            continue;
        if (onlyActive && (!sibling->IsVisible() || !sibling->IsEnabled()))
            continue;
        member->UncheckForGroup();
    }
}

} // namespace ZKUI

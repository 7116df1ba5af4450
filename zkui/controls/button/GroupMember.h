#pragma once

#include "zkui/core/ZKUIExport.h"

#include <string>

namespace ZKUI {

class MControl;

// A control that belongs to a named group of siblings of its own class, of which one
// at a time is checked.
class ZKUI_API GroupMember {
public:
    virtual ~GroupMember() = default;

    void SetGroupName(const std::string& name) { m_groupName = name; }
    const std::string& GetGroupName() const { return m_groupName; }
    // Clears the check from outside the group logic, idle look, repainted.
    virtual void UncheckForGroup() = 0;

protected:
    // Unchecks every sibling of self that reports self's class name and has the same
    // group name. Siblings are the window's top-level controls when the parent is a
    // window (dialog, menu), otherwise the parent control's children. With onlyActive, hidden or
    // disabled siblings keep their check.
    void ResetGroupCheck(MControl& self, bool onlyActive);

private:
    std::string m_groupName;
};

} // namespace ZKUI

#pragma once

#include "zkui/controls/button/CCheckButton.h"
#include "zkui/controls/button/GroupMember.h"

namespace ZKUI {

// A check button of a group: a click or the program checks it and unchecks every other
// member, hidden or disabled ones included; a click never unchecks it.
class ZKUI_API CRadioButton : public CCheckButton, public GroupMember {
public:
    CRadioButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    void InitControl(PaintManager* manager) override;
    void UncheckForGroup() override;

protected:
    void ApplyUserCheck() override;
    void AfterChecked() override;
};

} // namespace ZKUI

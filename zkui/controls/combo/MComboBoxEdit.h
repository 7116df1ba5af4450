#pragma once

#include "zkui/controls/combo/MComboBox.h"
#include "zkui/controls/edit/EntrySession.h"

namespace ZKUI {

// A combo box whose text the user can also type: a press on the text edits it in
// place (MCTL_EDITBEGIN, then MCTL_EDITEND when editing ends), a press on the arrow
// opens the list, and a pick reports MCTL_CLICKED (index, 0). Typed text that is no
// item's clears the selection.
class ZKUI_API MComboBoxEdit : public MComboBox {
public:
    MComboBoxEdit(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    void DrawControl(HDC& dc, CRect clip) override;
    int OnControlLButtonDown(UINT flags, CPoint point) override;
    int OnControlLButtonUp(UINT flags, CPoint point) override;
    int SetControlFocus(BOOL focus) override;
    void SetControlEnabled(BOOL enabled) override;
    // Ends any editing first, so the text includes what was typed.
    std::string GetControlTitle() override;

    BOOL IsEditing() const { return m_session.IsShown(); }
    bool BeginEdit();
    void EndEdit();
    // The part that opens the list.
    CRect ArrowRect() const;

private:
    void OnEntryEvent(Platform::Ui::TextEntryEvent event, const std::string& text);

    EntrySession m_session;
};

} // namespace ZKUI

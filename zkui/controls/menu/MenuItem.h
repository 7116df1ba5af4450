#pragma once

#include "zkui/controls/base/MControlFont.h"
#include "zkui/controls/button/GroupMember.h"

#include <string>

namespace ZKUI {

// One row of a skinned menu: a text item (optionally checkable, optionally opening a
// sub-menu) or a separator line. It reports hover, check changes and clicks to its
// menu, which forwards them to the menu's owner.
class ZKUI_API MenuItem : public MControlFont, public GroupMember {
public:
    // The states the row can show.
    enum State { StateIdle = 0, StateHot = 1, StatePressed = 2, StateCheckedHot = 6 };

    MenuItem(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    void DrawControl(HDC& dc, CRect clip) override;
    void SetControlEnabled(BOOL enabled) override;
    int OnControlMouseMove(UINT flags, CPoint point) override;
    int OnControlLButtonDown(UINT flags, CPoint point) override;
    int OnControlLButtonUp(UINT flags, CPoint point) override;
    void UncheckForGroup() override;

    // Only for checkable items; ignored while disabled. Returns the old check.
    int SetCheck(int check);
    int GetCheck() const { return m_check; }
    // Sets the check and the matching idle look without asking the group.
    void SetControlCheck(int check);
    // Unchecks the other checkable items of the group.
    void ResetGroupCheck();
    void SetCheckable(int checkable) { m_checkable = checkable != 0; }
    int IsCheckable() const { return m_checkable; }
    // The group's name; GetGroupValue is the id of its checked item (0 for none).
    UINT GetGroupValue();
    void SetValue(int value) { m_value = value; }
    int GetValue() const { return m_value; }
    void SetSeparator(int separator);
    int IsSeparator() const { return m_separator; }
    void SetPopup(int popup);
    int IsPopup() const { return m_popup; }
    void SetPopupMenu(MObject* menu) { m_popupMenu = menu; }
    MObject* GetPopupMenu() const { return m_popupMenu; }
    // Kept for callers: the menu window opens the linked sub-menu itself.
    void ShowPopupMenu() {}
    MObject* GetParentMenu() const { return nullptr; }
    void SetTextIndent(int indent) { m_textIndent = indent; }
    int GetTextIndent() const { return m_textIndent; }
    // Width of one frame of the icon strip.
    void SetFrameWidth(int width) { m_frameWidth = width; }
    void SetHotColor(ARGB colour) { m_hotColour = colour; }
    int IsHover() const { return m_state == StateHot || m_state == StateCheckedHot; }
    // Keyboard navigation moves the hot row without the pointer.
    void SetHot(bool hot);
    // While its sub-menu is open the row stays lit, wherever the pointer goes.
    void SetSubMenuOpen(bool open);
    // What a press and release over the row do, for the keyboard's Enter.
    void Activate();
    int GetState() const { return m_state; }
    // Width the row needs for its icon and title, without the menu's insets.
    int ContentWidth();

private:
    bool IsPlain() const { return !m_checkable && !m_separator; }
    int IdleState() const { return m_checkable && m_check ? StatePressed : StateIdle; }
    int HotState() const { return m_checkable && m_check ? StateCheckedHot : StateHot; }
    void SetState(int state);
    void Press();
    void Release();
    int TextLeft() const;
    TextFont TitleFont();

    int m_state = StateIdle;
    int m_check = 0;
    bool m_checkable = false;
    bool m_separator = false;
    bool m_popup = false;
    bool m_down = false;
    bool m_subMenuOpen = false;
    int m_value = 0;
    int m_textIndent = 12;
    ARGB m_hotColour = 0xFE479CEB;
    ImgResInfo* m_arrow = nullptr;
    MObject* m_popupMenu = nullptr;
};

} // namespace ZKUI

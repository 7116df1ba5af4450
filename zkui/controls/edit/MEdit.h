#pragma once

#include "zkui/controls/base/MControlFont.h"
#include "zkui/controls/edit/EntrySession.h"

#include "platform/ui/TextEntry.h"

#include <memory>
#include <string>

namespace ZKUI {

// A skinned text box that draws its text itself and, while the user edits, lays the
// window system's own text entry over its text rectangle, so that input methods,
// the clipboard, selection and undo work as everywhere else on the desktop.
class ZKUI_API MEdit : public MControlFont {
public:
    enum State { StateNormal = 0, StateHot = 1, StateEditing = 2, StateDisabled = 3 };
    enum IconState { IconNormal = 0, IconHot = 1, IconPressed = 2 };
    // Raised when the icon is pressed.
    static constexpr UINT kIconPressed = 9;
    static constexpr int kDefaultLimit = 120;
    static constexpr COLORREF kDefaultEditBack = 0x222527;
    // The edit box then takes the desktop theme's background.
    static constexpr COLORREF kSystemBack = 0xFFFFFFFF;

    MEdit(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);
    ~MEdit() override;

    const char* GetClassNameW() const override;
    void DrawControl(HDC& dc, CRect clip) override;
    int SetControlFocus(BOOL focus) override;
    void SetControlRect(CRect rect) override;
    void SetControlVisible(BOOL visible) override;
    void SetControlEnabled(BOOL enabled) override;
    int OnControlMouseMove(UINT flags, CPoint point) override;
    int OnControlLButtonDown(UINT flags, CPoint point) override;
    int OnControlLButtonUp(UINT flags, CPoint point) override;
    int OnControlKeyDown(UINT vk, UINT repeat, UINT modifier) override;
    void SetControlTitle(const std::string& title) override;
    // Ends any editing first, so the text includes what was typed.
    std::string GetControlTitle() override;

    void SetEditText(const std::string& text) { SetControlTitle(text); }
    std::string GetEditText() const { return m_title; }
    void SetTextRect(CRect rect);
    CRect GetTextRect() const { return m_textRect; }
    int SetIconImage(const std::string& file, int frames);
    CRect GetIconRect() const;
    void SetTipInfo(const std::string& tip);
    const std::string& GetTipInfo() const { return m_tip; }
    void SetLimitText(int limit);
    int GetLimitText() const { return m_limit; }
    void SetEditBKColor(COLORREF colour);
    COLORREF GetEditBKColor() const { return m_editBack; }
    ARGB GetEditTextColor() const { return m_textColor; }
    // The edit box's font: the control's face and size as they are now.
    void SetEditFont();
    TextFont GetDefaultFont() { return GetDrawFont(); }
    void EnablePassWord(BOOL enable);
    BOOL IsPassWord() const { return m_password; }
    void SetPassWordChar(char32_t character);
    char32_t GetPassWordChar() const { return m_passwordChar; }
    void EnableMultLine(BOOL enable);
    BOOL IsMultLine() const { return m_multiLine; }
    void SetReadOnly(BOOL readOnly);
    BOOL IsReadOnly() const { return m_readOnly; }
    void SetNumberOnly(BOOL numberOnly);
    BOOL IsNumberOnly() const { return m_numberOnly; }
    void EnableCharMessage(BOOL enable);
    BOOL IsCharMessage() const { return m_charMessage; }
    BOOL IsEditFocused() const;
    int GetState() const { return m_state; }
    int GetIconState() const { return m_iconState; }

    // Lays the edit box over the text and gives it the focus; false when the edit
    // cannot be edited or no edit box can be made.
    bool ShowEdit();
    // Takes the edit box's text and hides it; nothing when it is not shown.
    void HideEdit();
    // Where the edit box goes: the text rectangle, or the control narrowed by 6 pixels
    // (a single line centred, font size + 2 high).
    CRect EditRect();

protected:
    // What the edit box reports; Enter and Escape end editing, as focus loss does.
    virtual void OnEditEvent(Platform::Ui::TextEntryEvent event, const std::string& text);
    Platform::Ui::TextEntryStyle EntryStyle();
    void SetState(int state);
    void SetIconState(int state);
    bool CanEdit() const;
    bool PointerOnIcon() const;
    std::string ShownText() const;

    int m_state = StateNormal;
    int m_iconState = IconNormal;
    bool m_iconDown = false;
    ImgResInfo* m_icon = nullptr;
    CRect m_textRect;
    std::string m_tip;
    int m_limit = kDefaultLimit;
    COLORREF m_editBack = kDefaultEditBack;
    // A filled circle, the mask every font has (the code unit 0xA1F1 read as UTF-16
    // is a Yi syllable that common fonts lack).
    char32_t m_passwordChar = U'\u25CF';
    BOOL m_password = FALSE;
    BOOL m_multiLine = FALSE;
    BOOL m_readOnly = FALSE;
    BOOL m_numberOnly = FALSE;
    BOOL m_charMessage = TRUE;
    TextFont m_editFont;
    bool m_editFontSet = false;
    EntrySession m_session;
};

} // namespace ZKUI

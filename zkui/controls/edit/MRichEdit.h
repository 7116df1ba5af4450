#pragma once

#include "zkui/controls/base/MPanel.h"
#include "zkui/controls/edit/EntrySession.h"

#include <string>

namespace ZKUI {

// A text box without a window of its own that edits in place: it draws its text and,
// while it has the focus, the window system's text view takes over its rectangle
// (with that view's own caret, selection, undo and context menu of Undo, Redo, Cut,
// Copy, Paste, Delete and Select All). A press raises MCTL_PRESSED, its release
// MCTL_CLICKED.
class ZKUI_API MRichEdit : public MPanel {
public:
    // The rich edit's own default, which also bounds what a paste can bring in.
    static constexpr int kDefaultLimit = 32767;
    static constexpr int kPadding = 4;

    MRichEdit(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    void DrawControl(HDC& dc, CRect clip) override;
    int SetControlFocus(BOOL focus) override;
    void SetControlRect(CRect rect) override;
    void SetControlVisible(BOOL visible) override;
    void SetControlEnabled(BOOL enabled) override;
    int OnControlLButtonDown(UINT flags, CPoint point) override;
    int OnControlLButtonUp(UINT flags, CPoint point) override;
    void SetControlTitle(const std::string& title) override;
    // Ends any editing first, so the text includes what was typed.
    std::string GetControlTitle() override;

    void SetText(const std::string& text) { SetControlTitle(text); }
    std::string GetText() { return GetControlTitle(); }
    void SetReadOnly(BOOL readOnly);
    BOOL IsReadOnly() const { return m_readOnly; }
    void SetLimitText(int limit);
    int GetLimitText() const { return m_limit; }
    void SetBackColor(ARGB colour);
    BOOL IsEditing() const { return m_session.IsShown(); }
    bool BeginEdit();
    void EndEdit();

protected:
    // The part of the control the text takes (the rectangle less what a subclass
    // keeps for its buttons or icon).
    virtual CRect TextRect() const;
    virtual Platform::Ui::TextEntryStyle EntryStyle();
    // Where the text goes and the entry lies: the text rectangle, one line of it
    // centred for a single-line edit.
    CRect EntryRect();
    // Every change the user makes while editing; the text is already the title.
    virtual void OnTextEdited() { }
    // Editing ended; the title holds the final text.
    virtual void OnEditEnded() { }
    void OnEntryEvent(Platform::Ui::TextEntryEvent event, const std::string& text);

    EntrySession m_session;
    bool m_singleLine = false;
    bool m_numberOnly = false;
    BOOL m_readOnly = FALSE;
    int m_limit = kDefaultLimit;
    ARGB m_backColour = 0xFF1F2129;
    bool m_down = false;
};

} // namespace ZKUI

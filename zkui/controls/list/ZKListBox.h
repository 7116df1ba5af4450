#pragma once

#include "zkui/controls/base/MPanel.h"
#include "zkui/controls/list/InPlaceEditor.h"
#include "zkui/controls/list/ListItem.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ZKUI {

struct ImgResInfo;
class MImageList;

// An owner-drawn vertical list: rows of a text with an icon, one selected row, a hot
// row under the pointer with its row buttons, scrolling by its own vertical bar, and
// renaming a row in place. The other lists of the library change this design only
// where their look or their row buttons differ.
class ZKUI_API ZKListBox : public MPanel {
public:
    // What lParam of MCTL_PRESSED says about the point of a press in a row.
    static constexpr LPARAM kOnRow = 0;
    static constexpr LPARAM kOnDeleteButton = 100;
    static constexpr LPARAM kOnEditButton = 200;
    static constexpr LPARAM kOnImportButton = 300;
    // The editor's background (COLORREF).
    static constexpr COLORREF kEditorBackground = 0x363B3E;

    ZKListBox(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);
    ~ZKListBox() override;

    const char* GetClassNameW() const override;
    void DrawControl(HDC& dc, CRect clip) override;
    void UpdateScrollBars() override;
    int OnControlMouseMove(UINT flags, CPoint point) override;
    int OnControlLButtonDown(UINT flags, CPoint point) override;
    int OnControlLButtonDblClk(UINT flags, CPoint point) override;
    int OnControlRButtonUp(UINT flags, CPoint point) override;
    // Arrows, Home, End and the page keys move the selection while the list has the
    // focus; F2 renames the selected row.
    int OnControlKeyDown(UINT vk, UINT repeat, UINT modifier) override;
    void SetControlVisible(BOOL visible) override;

    int AddString(const std::string& text, LONG data, int icon);
    int AddString(const std::string& text, int icon = 0);
    // index -1 (or an empty list) appends, else inserts before index; -1 for an index
    // below -1 or past the last. Returns the index of the last row.
    int InsertString(int index, const std::string& text, int icon, LONG data);
    int DeleteItem(int index);
    int DeleteAllItems();
    int GetItemCount() const;
    // Raises nothing; scrolls the row into view.
    int SetCurSel(int index);
    int GetCurSel() const { return m_curSel; }
    int SetCurData(LONG data);
    int SetItemData(int index, LONG data);
    LONG GetItemData(int index) const;
    std::string GetItemText(int index) const;
    int ModifyItemString(int index, const std::string& text);
    int FindString(const std::string& text) const;
    int FindItemData(LONG data) const;
    // The row's rectangle relative to the list (where it is drawn now).
    CRect GetItemRect(int index) const;
    void SetItemHeight(int height);
    int GetItemHeight() const { return m_rowHeight; }
    int SwapItem(int first, int second);
    int GetHotRow() const { return m_hotRow; }
    int GetEditRow() const { return m_editRow; }
    int GetFirstVisibleRow() const;
    int GetLastVisibleRow() const;
    // The pixels the rows are scrolled up by.
    int GetPixelOffset() const;

    // Renaming in place: ShowEdit lays the editor over the selected row.
    void ShowEdit();
    void EnableShowEdit(BOOL enable) { m_editEnabled = enable; }
    BOOL IsShowEditEnabled() const { return m_editEnabled; }
    // The editor to use instead of the window system's text entry (made on first use
    // otherwise).
    void SetEditor(std::unique_ptr<InPlaceEditor> editor);
    InPlaceEditor* GetEditor() const { return m_editor.get(); }

    int SetEditImage(const std::string& file, int frames);
    int SetDelBtnImage(const std::string& file, int frames);
    int SetEditBtnImage(const std::string& file, int frames);
    // Row icons by image-list entry in place of the icon strip (the list does not own it).
    void SetImageList(MImageList* images);
    void SetHotColor(ARGB colour) { m_hotColour = colour; }
    void SetSelectColor(ARGB colour) { m_selectColour = colour; }
    void SetTextColor(ARGB colour) override;
    ARGB GetHotColor() const { return m_hotColour; }
    ARGB GetSelectColor() const { return m_selectColour; }

protected:
    struct RowButton {
        ImgResInfo* image = nullptr;
        CRect rect;
        LPARAM code = kOnRow;
    };

    int InsertItem(int index, ListItem item);
    // The rows' rectangle at index in window coordinates.
    CRect RowRect(int index) const;
    // The row under a point of the window, -1 for none.
    int RowAt(CPoint point) const;
    int RowsWidth() const;
    // The buttons the hot row shows, at their places in row (window coordinates).
    virtual std::vector<RowButton> RowButtons(CRect row) const;
    // Where the editor goes over a row.
    virtual CRect EditRect(CRect row) const;
    virtual COLORREF EditorBackground() const { return kEditorBackground; }
    // A double click in row (at point) asks for the editor; the user-light list only
    // inside the text.
    virtual bool DoubleClickEdits(CRect row, CPoint point) const;
    virtual bool RaisesDoubleClick() const { return true; }
    // Whether a press on any row, not only another one, ends editing.
    virtual bool EveryPressEndsEditing() const { return false; }
    // Draws one row into the list's cache (rect relative to the cache).
    virtual void DrawRow(HDC dc, int index, const ListItem& item, CRect rect);
    void DrawRowFill(HDC dc, int index, CRect rect) const;
    void DrawRowIcon(HDC dc, int index, const ListItem& item, CRect rect) const;
    // The image-list entry of the row centred in column.
    void DrawImageListIcon(HDC dc, const ListItem& item, CRect column) const;
    void DrawRowText(HDC dc, const ListItem& item, CRect rect, ARGB colour);
    void DrawRowButtons(HDC dc, CRect rect) const;
    // The editor the list makes for itself on first use (null when none can be made).
    virtual std::unique_ptr<InPlaceEditor> CreateEditor();
    void OnScrollPositionChanged() override;
    // Ends editing: commit takes the editor's text when it differs.
    void HideEdit(bool commit = true);
    void SetHotRow(int row);
    void ScrollIntoView(int index);
    // The selection moved by the user from the keyboard.
    void SelectByUser(int index);
    void Repaint() { UpdateControl(TRUE); }
    ImgResInfo* LoadImage(const std::string& file, int frames);
    LRESULT Notify(UINT code, WPARAM wParam, LPARAM lParam);

    mutable std::recursive_mutex m_itemLock;
    std::vector<ListItem> m_items;
    int m_curSel = -1;
    int m_hotRow = -1;
    int m_editRow = -1;
    int m_rowHeight = 36;
    BOOL m_editEnabled = FALSE;
    MImageList* m_imageList = nullptr;
    ImgResInfo* m_editImage = nullptr;
    ImgResInfo* m_deleteImage = nullptr;
    ImgResInfo* m_editButtonImage = nullptr;
    // The row button under the pointer, by its lParam code (kOnRow: none).
    LPARAM m_hotButton = kOnRow;
    ARGB m_hotColour = 0xFF383B48;
    ARGB m_selectColour = 0xFF383B48;
    std::unique_ptr<InPlaceEditor> m_editor;
};

} // namespace ZKUI

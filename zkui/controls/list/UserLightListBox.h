#pragma once

#include "zkui/controls/list/ZKListBox.h"

#include <string>

namespace ZKUI {

// The list of saved user lights: each row keeps a second string and a check mark (the
// light the keyboard shows), and its hot row offers delete, export and import buttons.
// A row shows the icon strip (SetImage) at its left and, unless hot, its tick at the
// right where the buttons would be.
// Renaming is always on and starts with a double click on the row's text.
class ZKUI_API UserLightListBox : public ZKListBox {
public:
    static constexpr COLORREF kUserLightEditorBackground = 0x161616;

    UserLightListBox(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;

    using ZKListBox::AddString;
    using ZKListBox::InsertString;
    int AddString(const std::string& text, LONG data, const std::string& extra);
    int InsertString(int index, const std::string& text, const std::string& extra, LONG data);
    std::string GetItemExtra(int index) const;
    int SetItemCheck(int index, int check);
    int SetDataCheck(LONG data, int check);
    void ResetAllItemsCheck(int check);
    int GetItemCheck(int index) const;
    // The button beside export; delete and export take the two images of the base list.
    int SetImportBtnImage(const std::string& file, int frames);

protected:
    std::vector<RowButton> RowButtons(CRect row) const override;
    CRect EditRect(CRect row) const override;
    COLORREF EditorBackground() const override { return kUserLightEditorBackground; }
    bool DoubleClickEdits(CRect row, CPoint point) const override;
    bool RaisesDoubleClick() const override { return false; }
    bool EveryPressEndsEditing() const override { return true; }
    void DrawRow(HDC dc, int index, const ListItem& item, CRect rect) override;

private:
    ImgResInfo* m_importImage = nullptr;
};

} // namespace ZKUI

#pragma once

#include "vantordriver/store/StoreRecords.h"
#include "vantordriver/app/KeyMenuPopup.h"

#include <vector>

// The macro pop-up of the key menu: the stored macros by name and "Create Macro"; a
// click posts the chosen macro's id (0 for "Create Macro") to the owner.
class MenuMacroDlg : public KeyMenuPopup {
public:
    static constexpr int kWidth = 136;
    static constexpr ZKUI::UINT UM_MACRO_CHOSEN = 1835;
    enum ControlId : unsigned { kMacroList = 31, kCreateButton = 32 };

    // The pop-up's height for that many macros: room for five rows, then the list scrolls.
    static int HeightFor(size_t macroCount);
    // The pop-up at the screen point with the macros, shown without taking the keyboard.
    bool Open(ZKUI::HWND owner, ZKUI::CPoint screenPoint, std::vector<MacroRecord> macros);

    const char* GetClassNameW() const override { return "MenuMacroDlg"; }
    void InitUI(ZKUI::CRect client) override;
    void UISize(ZKUI::CRect client) override;
    ZKUI::LRESULT OnMessage(ZKUI::UINT id, ZKUI::UINT code, ZKUI::WPARAM wParam, ZKUI::LPARAM lParam) override;

private:
    std::vector<MacroRecord> m_macros;
};

/*
 * Sizes the macro pop-up to the number of macros, fills a list box from its own copy of them, and
 * turns a press on a row or a click on the create button into UM_MACRO_CHOSEN for the owner. The
 * macros are stored before OpenAt is called, and InitUI builds the list from that copy.
 */
#include "vantordriver/app/MenuMacroDlg.h"

#include "vantordriver/shell/Texts.h"
#include "zkui/controls/button/MButton.h"
#include "zkui/controls/list/ZKListBox.h"
#include "zkui/core/ControlNotify.h"

using namespace ZKUI;

namespace {

constexpr const char* kFont = "Arial";
constexpr int kTextCreateMacro = 350;
constexpr ARGB kTextColour = 0xFFE6E6E6;
constexpr int kButtonFrames = 4;
constexpr int kEmptyHeight = 35;
constexpr int kRowHeight = 36;
constexpr size_t kRowsShown = 5;
constexpr int kFullHeight = 215;

} // namespace

int MenuMacroDlg::HeightFor(size_t macroCount)
{
    // Each macro adds a 36 px row to the 35 px base: 0 gives 35, 3 gives 143 and 5 gives 215. Six
    // or more stay at kFullHeight, which equals five rows.
    if (macroCount > kRowsShown)
        return kFullHeight;
    return kEmptyHeight + kRowHeight * static_cast<int>(macroCount);
}

bool MenuMacroDlg::Open(HWND owner, CPoint screenPoint, std::vector<MacroRecord> macros)
{
    m_macros = std::move(macros);
    const int height = HeightFor(m_macros.size());
    return OpenAt(owner, CRect(screenPoint.x, screenPoint.y, screenPoint.x + kWidth, screenPoint.y + height));
}

void MenuMacroDlg::InitUI(CRect client)
{
    m_paintManager.SetBackMode(1, 20);
    m_paintManager.LoadBKImage("img_menubkg.png");
    if (auto* list = dynamic_cast<ZKListBox*>(CreateControl("ZKListBox", kMacroList, CRect()))) {
        list->SetTextColor(kTextColour);
        list->SetAlignment(AlignCenter);
        list->SetFont(kFont, 14, FontStyleRegular);
        list->SetItemHeight(kRowHeight);
        for (const MacroRecord& macro : m_macros)
            list->AddString(macro.name, macro.macroId, 0);
        // The first macro starts selected; an empty list gets no selection.
        if (!m_macros.empty())
            list->SetCurSel(0);
    }
    if (auto* create = dynamic_cast<MButton*>(CreateControl("MButton", kCreateButton, CRect(), GetText(kTextCreateMacro)))) {
        create->SetImage("img_btn_addmacro.png", kButtonFrames);
        create->SetTextColor(kTextColour);
        create->SetAlignment(AlignCenter);
        create->SetFont(kFont, 13, FontStyleRegular);
    }
    UISize(client);
}

void MenuMacroDlg::UISize(CRect client)
{
    if (MControl* list = GetControl(kMacroList))
        list->SetRect(CRect(2, 2, client.right - 2, client.bottom - 33));
    if (MControl* create = GetControl(kCreateButton))
        create->SetRect(CRect(2, client.bottom - 32, client.right - 2, client.bottom - 2));
}

LRESULT MenuMacroDlg::OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM)
{
    if (id == kMacroList && code == MCTL_PRESSED) {
        auto* list = dynamic_cast<ZKListBox*>(GetControl(kMacroList));
        if (!list)
            return 0;
        // wParam is the pressed row, and its item data is the macroId given to AddString, so the
        // owner receives the macro's id.
        PostToOwner(UM_MACRO_CHOSEN, static_cast<LPARAM>(list->GetItemData(static_cast<int>(wParam))));
        return 1;
    }
    if (id == kCreateButton && code == MCTL_CLICKED) {
        PostToOwner(UM_MACRO_CHOSEN, 0);
        return 1;
    }
    return 0;
}

/*
 * Fills a list control with the stored macros and turns its events into requests. A double click
 * or the edit button returns the row's macro id for the editor, and the delete button deletes
 * through the controller. Reload and OnEvent do nothing until Attach has given a non-null list.
 */
#include "vantordriver/app/MacroListPanel.h"

#include "platform/core/Log.h"
#include "vantordriver/shell/VantorController.h"
#include "zkui/controls/list/ZKListBox.h"
#include "zkui/core/ControlNotify.h"

#include <algorithm>

using namespace ZKUI;

namespace {

constexpr int kRowButtonFrames = 4;

} // namespace

void MacroListPanel::Attach(ZKListBox* list)
{
    m_list = list;
    if (!m_list)
        return;
    m_list->SetDelBtnImage("img_btn_del.png", kRowButtonFrames);
    m_list->SetEditBtnImage("img_btn_edit.png", kRowButtonFrames);
    m_list->SetTextColor(0xFFE6E6E6);
    m_list->SetFont("Arial", 15, FontStyleRegular);
}

void MacroListPanel::Reload()
{
    if (!m_list)
        return;
    m_list->DeleteAllItems();
    std::vector<MacroRecord> macros;
    m_controller.Store().ListMacros(macros);
    for (const MacroRecord& macro : macros)
        m_list->AddString(macro.name, macro.macroId, 0);
    if (!macros.empty())
        m_list->SetCurSel(0);
}

MacroListPanel::Request MacroListPanel::OnEvent(UINT code, WPARAM wParam, LPARAM lParam)
{
    if (!m_list)
        return {};
    const int row = static_cast<int>(wParam);
    // wParam is the row index; events for rows outside the list are ignored.
    if (row < 0 || row >= m_list->GetItemCount())
        return {};
    // A zero editMacroId in the returned request means nothing is asked.
    if (code == MCTL_DBLCLK || (code == MCTL_PRESSED && lParam == ZKListBox::kOnEditButton))
        return { static_cast<int>(m_list->GetItemData(row)) };
    if (code == MCTL_PRESSED && lParam == ZKListBox::kOnDeleteButton)
        Delete(row);
    return {};
}

void MacroListPanel::Delete(int row)
{
    const int macroId = static_cast<int>(m_list->GetItemData(row));
    // If the delete fails but the store no longer holds the macro, the list is still reloaded.
    if (const OperationResult result = m_controller.DeleteMacro(macroId); !result) {
        Platform::Log(Platform::LogLevel::Warning, "macros", "macro %d: %s", macroId, result.Message().c_str());
        MacroRecord stillStored;
        if (m_controller.Store().GetMacro(macroId, stillStored))
            return; // the row stays with its macro
    }
    // The controller reloads the list when the store changed; the row above the
    // deleted one is the selection after it.
    Reload();
    // Deleting row 3 selects row 2. Deleting row 0 selects max(0, -1) = 0.
    if (m_list->GetItemCount() > 0)
        m_list->SetCurSel(std::max(0, row - 1));
}

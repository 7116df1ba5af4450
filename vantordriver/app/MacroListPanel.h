#pragma once

#include "zkui/core/ZKTypes.h"

namespace ZKUI {
class ZKListBox;
}
class VantorController;

// The macro list of the Custom key page: every stored macro by name, with its row's
// edit and delete buttons.
class MacroListPanel {
public:
    // What a list event asks the window to do.
    struct Request {
        int editMacroId = 0; // > 0: open the editor for this macro
    };

    explicit MacroListPanel(VantorController& controller) : m_controller(controller) {}

    // The list control, once the window made it.
    void Attach(ZKUI::ZKListBox* list);
    // Reads the stored macros again; the first row is selected.
    void Reload();
    // A list event: the delete button deletes the macro (through the controller, which
    // also sends the remaining macros), the edit button and a double click ask for the
    // editor.
    Request OnEvent(ZKUI::UINT code, ZKUI::WPARAM wParam, ZKUI::LPARAM lParam);

private:
    void Delete(int row);

    VantorController& m_controller;
    ZKUI::ZKListBox* m_list = nullptr;
};

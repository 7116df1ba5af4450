#pragma once

#include "platform/ui/Types.h"

#include <set>
#include <string>

class KeyboardAccessDlg;
class VantorController;

// Decides when the window offers the keyboard-access dialog: only while no keyboard is
// connected and a keyboard of a known model is present that this user may not open,
// never twice at once, and not again for a keyboard the user already closed the dialog
// for (a later start, or a keyboard plugged in anew, asks again).
class KeyboardAccessPrompt {
public:
    KeyboardAccessPrompt(VantorController& controller, std::string programFolder);

    // Checks the keyboards and runs the dialog over owner when one is refused.
    void Offer(Platform::Ui::HWND owner);
    // The dialog while it runs, else null.
    KeyboardAccessDlg* OpenDialog() const { return m_open; }

private:
    VantorController& m_controller;
    std::string m_programFolder;
    std::set<std::string> m_declined;
    KeyboardAccessDlg* m_open = nullptr;
};

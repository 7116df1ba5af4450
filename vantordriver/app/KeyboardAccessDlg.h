#pragma once

#include "platform/ui/ProcessWatch.h"
#include "vantordriver/shell/KeyboardPermissions.h"
#include "zkui/core/MDialog.h"

#include <memory>

class VantorController;

// The modal message shown when a keyboard is plugged in that this user may not open:
// what is wrong in plain words, the command that mends it, and "Install", which
// installs the udev rule through pkexec and detects the keyboards again. A failed
// install is worded above the buttons and may be tried again; a successful one closes
// the dialog. The window keeps painting and answering while pkexec waits for the user.
class KeyboardAccessDlg : public ZKUI::MDialog {
public:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 290;
    enum ControlId : unsigned {
        kTitle = 31,
        kCloseButton = 32,
        kExplanation = 33,
        kCommand = 34,
        kOutcome = 35,
        kInstallButton = 36,
        kDismissButton = 37,
    };
    // pkexec has ended: wParam its wait status, lParam the errno of a failed wait.
    static constexpr ZKUI::UINT kInstallEnded = Platform::Ui::WM_APP + 0x29;

    KeyboardAccessDlg(VantorController& controller, KeyboardPermissions problem);

    // Runs the dialog over the owner until it closes; true when the rule was installed
    // and the keyboards open.
    bool Run(ZKUI::HWND owner);

    const char* GetClassNameW() const override { return "KeyboardAccessDlg"; }
    int OnInitDialog() override;
    void InitUI(ZKUI::CRect client) override;
    void UISize(ZKUI::CRect client) override;
    ZKUI::LRESULT OnMessage(ZKUI::UINT id, ZKUI::UINT code, ZKUI::WPARAM wParam, ZKUI::LPARAM lParam) override;
    ZKUI::LRESULT OnWindowMessage(ZKUI::UINT msg, ZKUI::WPARAM wParam, ZKUI::LPARAM lParam) override;
    // Whether pkexec runs now.
    bool Installing() const { return m_installWatch != nullptr; }

private:
    void Install();
    void InstallEnded(int waitStatus, int waitError);
    void ShowFailure(const KeyboardPermissions::InstallResult& result);
    void ShowOutcome(const std::string& text);

    VantorController& m_controller;
    KeyboardPermissions m_problem;
    bool m_installed = false;
    std::unique_ptr<Platform::Ui::ProcessWatch> m_installWatch;
};

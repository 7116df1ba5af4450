// What the controller asks the main window to show.
#include "vantordriver/app/CustomLightPageUi.h"
#include "vantordriver/app/LightModeButtons.h"
#include "vantordriver/app/MusicPageUi.h"
#include "vantordriver/app/VantorDlg.h"
#include "vantordriver/shell/Texts.h"
#include "platform/ui/WindowSystem.h"
#include "zkui/controls/button/CImageButton.h"
#include "zkui/controls/button/CSwitchButton.h"
#include "zkui/controls/button/LightModeButton.h"
#include "zkui/controls/button/ProfileButton.h"
#include "zkui/controls/keyboard/VantorKeyboardCtrl.h"
#include "vantordriver/keyboardview/KeyboardControlSink.h"
#include "zkui/controls/text/MText.h"
#include "zkui/controls/text/MoveShowText.h"

namespace Ui = Platform::Ui;
using namespace ZKUI;

namespace {
// The lighting page's index in m_pages; it picks the controls both for rebuilding the light-mode
// buttons and for checking one of them.
constexpr int kLightPage = 2;
// The frame count handed over with each new connection image.
constexpr int kTitleButtonFrames = 4;
} // namespace

void VantorDlg::ShowModelLabel(const std::string& title, uint32_t colour)
{
    if (!m_modelLabel)
        return;
    // Colour first, then text, and nothing at all while the label does not exist.
    m_modelLabel->SetTextColor(colour);
    m_modelLabel->SetTitle(title);
}

void VantorDlg::SetModelTitle(const std::string& title)
{
    if (m_modelLabel)
        m_modelLabel->SetTitle(title);
}

void VantorDlg::SetConnectionImage(const std::string& image)
{
    if (m_connectionButton)
        m_connectionButton->SetImage(image, kTitleButtonFrames);
}

// Goes through ShowMessage, so a toast picked by text id also lands in m_toastHistory.
void VantorDlg::ShowToast(int textId, int width) { ShowMessage(GetText(textId), width); }

void VantorDlg::ShowMessage(const std::string& text, int width)
{
    // Each message is kept, so the history grows by one entry per toast for the window's lifetime.
    m_toastHistory.push_back(text);
    m_controllerToasts.ShowToast(text, GetSafeHwnd(), width);
}

void VantorDlg::ShowBattery(const std::string& text)
{
    if (m_batteryText)
        m_batteryText->SetTitle(text);
}

void VantorDlg::SetProfileTitle(const std::string& title)
{
    if (m_profileButton)
        m_profileButton->SetTitle(title);
}

// A window that is shown but minimised counts as not visible.
bool VantorDlg::IsVisibleAndNotMinimised() const { return IsWindowVisible() && !IsIconic(); }

// Forwards to the base window's timer, which this method's name hides.
void VantorDlg::SetTimer(int id, uint32_t periodMs) { MWindow::SetTimer(static_cast<UINT>(id), periodMs); }

void VantorDlg::KillTimer(int id) { MWindow::KillTimer(static_cast<UINT>(id)); }

// The second argument is not used; the light-mode buttons are rebuilt for the device type before
// the title row is set for it, and the music settings are reloaded only when a music page is
// attached.
void VantorDlg::ModelApplied(int deviceType, int)
{
    LightModeButtons::Rebuild(m_pages, kLightPage, deviceType);
    ApplyTitleRowVisibility(deviceType);
    if (m_musicUi)
        m_musicUi->LoadSettings();
}

void VantorDlg::ProfileShown(int) { m_macroList.Reload(); }

void VantorDlg::EndProgram(int exitCode)
{
    // The exit code is written both before and after RequestExit, so the caller's code is the one
    // left whatever RequestExit does.
    m_exitCode = exitCode;
    RequestExit();
    m_exitCode = exitCode;
}

// Hands out the sink without giving up ownership.
KeyboardLayoutSink* VantorDlg::KeyboardPicture() { return m_keyboardSink.get(); }

// Works like a radio group: only the light-mode button whose id equals controlId is checked and
// all others are unchecked; other controls on the page are skipped; an id that matches none leaves
// every button unchecked.
void VantorDlg::LightModeChecked(int controlId)
{
    for (MControl* control : m_pages.ControlsOf(kLightPage))
        if (auto* button = dynamic_cast<LightModeButton*>(control))
            button->SetControlCheck(static_cast<int>(button->GetControlID()) == controlId);
}

void VantorDlg::GameLocksShown(const GameLocks& locks)
{
    // Each switch is paired with its flag so that a switch never made is simply skipped.
    const std::pair<CSwitchButton*, bool> switches[]
        = { { m_winLockSwitch, locks.windowsKey }, { m_altTabLockSwitch, locks.altTab }, { m_altF4LockSwitch, locks.altF4 } };
    for (const auto& [toggle, on] : switches)
        if (toggle)
            toggle->SetCheck(on ? 1 : 0);
}

void VantorDlg::KeyMarksShown(const std::vector<KeyMark>& marks)
{
    if (!m_keyboard)
        return;
    // The tips are reset before this call's marks are set, and the control is updated once after
    // the loop rather than once per key.
    m_keyboard->ResetTipKey();
    for (const KeyMark& mark : marks)
        m_keyboard->SetTipKey(static_cast<DWORD>(mark.keyCode), "", mark.description);
    m_keyboard->UpdateControl(TRUE);
}

void VantorDlg::KeyColoursShown(const std::map<int, uint32_t>& colours)
{
    if (!m_keyboard)
        return;
    // Only keys in the map get a colour; then one call refreshes the keys that changed.
    for (const auto& [keyCode, colour] : colours)
        m_keyboard->SetKeyColor(static_cast<DWORD>(keyCode), colour);
    m_keyboard->UpdateChangedKeys();
}

void VantorDlg::UserLightsShown(const std::vector<UserLightRow>& rows, int selectedRow)
{
    if (m_customLightUi)
        m_customLightUi->ShowRows(rows, selectedRow);
}

// The macro list is reloaded both here and when a profile is shown.
void VantorDlg::MacroListChanged() { m_macroList.Reload(); }

#include "vantordriver/app/KeyboardAccessDlg.h"

#include "platform/core/Log.h"
#include "platform/ui/PaintingWhileWaiting.h"
#include "platform/ui/WindowSystem.h"
#include "vantordriver/app/KeyboardAccessTexts.h"
#include "vantordriver/app/StyledControl.h"
#include "zkui/controls/button/CImageButton.h"
#include "zkui/controls/button/MButton.h"
#include "zkui/controls/text/MText.h"

namespace Ui = Platform::Ui;
using namespace ZKUI;

namespace {

constexpr DWORD kPopupStyle = 0x96000000;
constexpr int kBackFrame = 20;
constexpr int kButtonFrames = 4;
constexpr ARGB kPrimary = 0xFFE6E6E6;
constexpr ARGB kSecondary = 0xFFA0A0A0;
constexpr ARGB kDanger = 0xFFFF0000;
constexpr int kMargin = 30;
constexpr int kButtonWidth = 150;
constexpr int kButtonHeight = 36;

using Outcome = KeyboardPermissions::InstallResult::Outcome;

// The words under the buttons for an install that did not grant access.
KeyboardAccessText WordsFor(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Dismissed:
        return KeyboardAccessText::Dismissed;
    case Outcome::NotAuthorised:
        return KeyboardAccessText::NotAuthorised;
    case Outcome::NotStarted:
        return KeyboardAccessText::NotStarted;
    case Outcome::StillRefused:
        return KeyboardAccessText::StillRefused;
    case Outcome::Failed:
    case Outcome::Installed:
        break;
    }
    return KeyboardAccessText::Failed;
}

} // namespace

KeyboardAccessDlg::KeyboardAccessDlg(VantorController& controller, KeyboardPermissions problem)
    : m_controller(controller)
    , m_problem(std::move(problem))
{
}

bool KeyboardAccessDlg::Run(HWND owner)
{
    if (!Create(owner, "KeyboardAccessDlg", kPopupStyle, 0, CRect(0, 0, kWidth, kHeight))) {
        Platform::Log(Platform::LogLevel::Error, "VantorDriver", "the keyboard access dialog could not be made");
        return false;
    }
    CenterWindow();
    ShowModal(Ui::SW_SHOWNORMAL);
    // The window may have gone while polkit still asks (the program ends from the
    // tray): whatever pkexec answers later is no longer awaited.
    if (m_installWatch) {
        Platform::Log(Platform::LogLevel::Info, "VantorDriver", "the keyboard access dialog closed while pkexec runs");
        m_installWatch.reset();
    }
    if (Ui::IsWindow(GetSafeHwnd()))
        DestroyWindow();
    return m_installed;
}

int KeyboardAccessDlg::OnInitDialog()
{
    MDialog::OnInitDialog();
    m_paintManager.SetBackMode(1, kBackFrame);
    m_paintManager.LoadBKImage("img_msgboxbkg.png");
    m_paintManager.SetLayeredWindow(TRUE);
    return 1;
}

void KeyboardAccessDlg::InitUI(CRect client)
{
    Styled<MText>(CreateControl("MText", kTitle, CRect(), KeyboardAccessWords(KeyboardAccessText::Title)), kPrimary, 17);
    if (auto* close = dynamic_cast<CImageButton*>(CreateControl("CImageButton", kCloseButton, CRect())))
        close->SetImage("sysbtn_close.png", kButtonFrames);
    if (auto* explanation = Styled<MText>(
            CreateControl("MText", kExplanation, CRect(), KeyboardAccessWords(KeyboardAccessText::Explanation)), kPrimary, 14))
        explanation->SetMultiLine(TRUE);
    // For a person who would rather type it, or whose desktop runs no polkit agent.
    Styled<MText>(CreateControl("MText", kCommand, CRect(), m_problem.Remedy().CommandText()), kSecondary, 12);
    if (auto* outcome = Styled<MText>(CreateControl("MText", kOutcome, CRect()), kDanger, 13))
        outcome->SetMultiLine(TRUE);
    for (const auto& [id, text] : { std::pair { kInstallButton, KeyboardAccessText::Install },
             std::pair { kDismissButton, KeyboardAccessText::Close } })
        if (auto* button = Styled<MButton>(CreateControl("MButton", id, CRect(), KeyboardAccessWords(text)), kPrimary, 15)) {
            button->SetImage("img_button_macro.png", kButtonFrames);
            button->SetAlignment(AlignCenter);
        }
    UISize(client);
}

void KeyboardAccessDlg::UISize(CRect client)
{
    const auto place = [this](unsigned id, CRect rect) {
        if (MControl* control = GetControl(id))
            control->SetRect(rect);
    };
    const int centre = (client.left + client.right) / 2;
    const int buttonsTop = client.bottom - kMargin - kButtonHeight + 8;
    place(kTitle, CRect(kMargin, 22, client.right - 60, 48));
    place(kCloseButton, CRect(client.right - 40, 24, client.right - 24, 40));
    // Room for four lines: the Chinese text wraps to three in a taller face.
    place(kExplanation, CRect(kMargin, 58, client.right - kMargin, 148));
    place(kCommand, CRect(kMargin, 152, client.right - kMargin, 172));
    place(kOutcome, CRect(kMargin, 180, client.right - kMargin, buttonsTop - 6));
    place(kInstallButton, CRect(centre - 10 - kButtonWidth, buttonsTop, centre - 10, buttonsTop + kButtonHeight));
    place(kDismissButton, CRect(centre + 10, buttonsTop, centre + 10 + kButtonWidth, buttonsTop + kButtonHeight));
}

LRESULT KeyboardAccessDlg::OnMessage(UINT id, UINT code, WPARAM, LPARAM)
{
    if (code != MCTL_CLICKED)
        return 0;
    switch (id) {
    case kInstallButton:
        Install();
        return 1;
    case kCloseButton:
    case kDismissButton:
        DoClose();
        return 1;
    default:
        return 0;
    }
}

LRESULT KeyboardAccessDlg::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kInstallEnded && m_installWatch) {
        m_installWatch.reset();
        InstallEnded(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    }
    return MDialog::OnWindowMessage(msg, wParam, lParam);
}

void KeyboardAccessDlg::Install()
{
    if (m_installWatch)
        return;
    KeyboardPermissions::InstallResult failure;
    const pid_t pkexec = m_problem.StartInstall(failure);
    if (pkexec < 0) {
        ShowFailure(failure);
        return;
    }
    // While pkexec runs, polkit's agent asks the user; a keyboard found afterwards is
    // announced over the window. The dialog steps aside for both and comes back only
    // to say why nothing changed. The window it belongs to stays disabled meanwhile,
    // as it is while the dialog shows, but goes on painting.
    ShowWindow(Ui::SW_HIDE);
    m_installWatch = std::make_unique<Ui::ProcessWatch>(pkexec, GetSafeHwnd(), kInstallEnded);
}

void KeyboardAccessDlg::InstallEnded(int waitStatus, int waitError)
{
    // A keyboard found now is sent its profile; the window paints meanwhile.
    const Ui::PaintingWhileWaiting painting;
    const KeyboardPermissions::InstallResult result = m_problem.FinishInstall(m_controller, waitStatus, waitError);
    if (result) {
        m_installed = true;
        DoOK();
        return;
    }
    ShowFailure(result);
    ShowWindow(Ui::SW_SHOWNORMAL);
}

void KeyboardAccessDlg::ShowFailure(const KeyboardPermissions::InstallResult& result)
{
    Platform::Log(Platform::LogLevel::Warning, "VantorDriver", "%s", result.Message().c_str());
    ShowOutcome(KeyboardAccessWords(WordsFor(result.outcome)));
}

void KeyboardAccessDlg::ShowOutcome(const std::string& text)
{
    if (auto* outcome = dynamic_cast<MText*>(GetControl(kOutcome)))
        outcome->SetTitle(text);
}

/*
 * Lays out the key-capture pop-up and feeds key messages into a KeyCapture while the pop-up is
 * active. Activation starts a fresh capture and any other activation state stops it. Each key down
 * or up goes through TakeKey, which decodes it and redraws the read-only edit from the capture.
 * Cancel empties the capture, and OK posts UM_KEY_CAPTURED with no keys in the message itself.
 */
#include "vantordriver/app/MenuCustomKeyDlg.h"

#include "platform/core/Log.h"
#include "platform/ui/WindowSystem.h"
#include "vantordriver/keys/KeyMessageDecoding.h"
#include "vantordriver/shell/Texts.h"
#include "zkui/controls/button/MButton.h"
#include "zkui/controls/edit/MEdit.h"
#include "zkui/controls/text/MText.h"
#include "zkui/core/ControlNotify.h"

namespace Ui = Platform::Ui;
using namespace ZKUI;

namespace {

constexpr const char* kFont = "Arial";
constexpr int kTextHint = 90;
constexpr int kTextCancel = 91;
constexpr int kTextOk = 92;
constexpr ARGB kCapturedColour = 0xFFFFFFFF;
constexpr ARGB kHintColour = 0xFFA0A0A0;
constexpr ARGB kButtonText = 0xFFE6E6E6;
constexpr int kButtonFrames = 4;

} // namespace

bool MenuCustomKeyDlg::Open(HWND owner, CPoint screenPoint)
{
    // The size is fixed at kWidth by kHeight, with the top-left corner at the screen point.
    return OpenAt(owner, CRect(screenPoint.x, screenPoint.y, screenPoint.x + kWidth, screenPoint.y + kHeight));
}

void MenuCustomKeyDlg::InitUI(CRect client)
{
    m_paintManager.SetBackMode(1, 20);
    m_paintManager.LoadBKImage("img_menubkg.png");
    // Controls start with empty rectangles; the UISize call at the end places them all.
    if (auto* edit = dynamic_cast<MEdit*>(CreateControl("MEdit", kCaptureEdit, CRect()))) {
        edit->SetImage("img_edit.png", 4);
        edit->SetTextColor(kCapturedColour);
        edit->SetAlignment(AlignCenter);
        edit->SetFont(kFont, 14, FontStyleRegular);
        // The keys go to the capture, never into the edit as text.
        edit->SetReadOnly(TRUE);
    }
    if (auto* hint = dynamic_cast<MText*>(CreateControl("MText", kHint, CRect(), GetText(kTextHint)))) {
        hint->SetTextColor(kHintColour);
        hint->SetAlignment(AlignCenter);
        hint->SetMultiLine(TRUE);
        hint->SetFont(kFont, 13, FontStyleRegular);
    }
    for (const auto& [id, textId] : { std::pair { kCancelButton, kTextCancel }, std::pair { kOkButton, kTextOk } })
        if (auto* button = dynamic_cast<MButton*>(CreateControl("MButton", id, CRect(), GetText(textId)))) {
            button->SetImage("img_btn_addmacro.png", kButtonFrames);
            button->SetTextColor(kButtonText);
            button->SetAlignment(AlignCenter);
            button->SetFont(kFont, 13, FontStyleRegular);
        }
    UISize(client);
}

void MenuCustomKeyDlg::UISize(CRect client)
{
    // Only the edit and the hint stretch with the width, 8 px in from each side: at 143 wide they
    // span x 8 to 135, while the buttons keep fixed places.
    const int width = client.Width();
    if (MControl* edit = GetControl(kCaptureEdit))
        edit->SetRect(CRect(8, 8, width - 8, 38));
    if (MControl* hint = GetControl(kHint))
        hint->SetRect(CRect(8, 43, width - 8, 93));
    if (MControl* cancel = GetControl(kCancelButton))
        cancel->SetRect(CRect(8, 98, 68, 128));
    if (MControl* ok = GetControl(kOkButton))
        ok->SetRect(CRect(73, 98, 133, 128));
}

LRESULT MenuCustomKeyDlg::OnMessage(UINT id, UINT code, WPARAM, LPARAM)
{
    if (code != MCTL_CLICKED)
        return 0;
    if (id == kCancelButton) {
        // Cancel keeps the pop-up open; it empties the capture and the edit so keys can be pressed
        // again.
        m_capture.Clear();
        ShowCapture();
        return 1;
    }
    if (id == kOkButton) {
        PostToOwner(UM_KEY_CAPTURED, 0);
        return 1;
    }
    return 0;
}

void MenuCustomKeyDlg::StartCapture()
{
    m_capture.Clear();
    ShowCapture();
    m_capturing = true;
}

void MenuCustomKeyDlg::TakeKey(WPARAM virtualKey, LPARAM keyData)
{
    const int key = KeyFromKeyMessage(static_cast<int>(virtualKey), static_cast<uint32_t>(keyData));
    // A refused key leaves both the capture and the edit as they were.
    if (m_capture.Take(key) == KeyCapture::Taken::Refused) {
        Platform::Log(Platform::LogLevel::Info, "keys", "key 0x%X is not one a keyboard can be given; not captured", key);
        return;
    }
    ShowCapture();
}

void MenuCustomKeyDlg::ShowCapture()
{
    if (auto* edit = dynamic_cast<MEdit*>(GetControl(kCaptureEdit)))
        edit->SetEditText(m_capture.Shown());
}

LRESULT MenuCustomKeyDlg::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case Ui::WM_ACTIVATE:
        // Taking the keyboard starts a new capture; losing it ends the capture.
        if ((wParam & 0xFFFF) == Ui::WA_ACTIVE || (wParam & 0xFFFF) == Ui::WA_CLICKACTIVE)
            StartCapture();
        else
            m_capturing = false;
        break;
    case Ui::WM_KEYDOWN:
    case Ui::WM_SYSKEYDOWN:
    case Ui::WM_KEYUP:
    case Ui::WM_SYSKEYUP:
        if (m_capturing)
            TakeKey(wParam, lParam);
        // Key messages end here, capturing or not, so the base window never acts on them.
        return 0;
    case Ui::WM_CHAR:
    case Ui::WM_SYSCHAR:
        // Character messages are swallowed too, so no typed text reaches the edit.
        return 0;
    default:
        break;
    }
    return MPopupWnd::OnWindowMessage(msg, wParam, lParam);
}

/*
 * Shows a short-lived toast. ToastRoutine::ShowToast logs the text, creates a VantorMsgBox of the
 * given width and the fixed height, centres it and runs it modally. OnInitDialog sets the layered
 * background and arms the close timer, InitUI builds the one centred text control and UISize
 * insets it, and OnTimer ends the modal loop when that timer fires. The routine's flag keeps a
 * call made while the box is up from opening a second box.
 */
#include "vantordriver/app/VantorMsgBox.h"

#include "platform/core/Log.h"
#include "platform/ui/WindowSystem.h"
#include "zkui/controls/text/MText.h"
#include "zkui/core/Manager.h"

namespace Ui = Platform::Ui;
using namespace ZKUI;

namespace {

constexpr UINT kTextId = 31;
constexpr ARGB kTextColour = 0xFFFFFFFF;
constexpr int kTextSize = 16;
constexpr int kBackFrame = 20;
constexpr DWORD kPopupStyle = 0x96000000;
// The face the framework carries in itself, for a program that named no default.
constexpr const char* kLibraryFace = "Open Sans Semibold";

} // namespace

VantorMsgBox::VantorMsgBox(HWND owner, std::string text)
    : m_owner(owner)
    , m_text(std::move(text))
{
}

int VantorMsgBox::OnInitDialog()
{
    MDialog::OnInitDialog();
    m_paintManager.SetBackMode(1, kBackFrame);
    m_paintManager.LoadBKImage("img_msgboxbkg.png");
    m_paintManager.SetLayeredWindow(TRUE);
    // OnTimer turns this timer into DoOK after kShowMs, and that is what returns ShowModal.
    SetTimer(kCloseTimer, kShowMs);
    return 1;
}

void VantorMsgBox::InitUI(CRect client)
{
    auto* text = static_cast<MText*>(CreateControl("MText", kTextId, client, m_text));
    if (!text)
        return;
    text->SetTextColor(kTextColour);
    text->SetAlignment(AlignCenter);
    const std::string face = Manager::GetFontName();
    text->SetFont(face.empty() ? kLibraryFace : face, kTextSize, FontStyleRegular);
    UISize(client);
}

void VantorMsgBox::UISize(CRect client)
{
    // The text is inset 20 pixels at the sides and 10 at top and bottom, so within the 50-pixel
    // height it gets a 30-pixel band.
    if (MControl* text = GetControl(kTextId))
        text->SetRect(CRect(client.left + 20, client.top + 10, client.right - 20, client.bottom - 10));
}

// Answers 1 for every control message without acting on it.
LRESULT VantorMsgBox::OnMessage(UINT, UINT, WPARAM, LPARAM) { return 1; }

void VantorMsgBox::OnTimer(UINT id)
{
    if (id == kCloseTimer)
        DoOK();
}

int ToastRoutine::ShowToast(const std::string& text, HWND owner, int width)
{
    // A nested call while the box is up returns 1 at once; the flag is cleared only after
    // ShowModal has returned.
    if (m_showing)
        return 1;
    m_showing = true;
    Platform::Log(Platform::LogLevel::Info, "VantorDriver", "message: %s", text.c_str());
    VantorMsgBox box(owner, text);
    int result = 0;
    if (box.Create(nullptr, "VantorMsgBox", kPopupStyle, 0, CRect(0, 0, width, VantorMsgBox::kHeight))) {
        box.ShowWindow(Ui::SW_SHOW);
        box.CenterWindow();
        result = static_cast<int>(box.ShowModal(Ui::SW_SHOWNORMAL));
        // The window is destroyed only if it still exists once the modal loop is over.
        if (Ui::IsWindow(box.GetSafeHwnd()))
            box.DestroyWindow();
    }
    m_showing = false;
    return result;
}

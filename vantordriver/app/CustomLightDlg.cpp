/*
 * Shows a colour-picking pop-up and posts each chosen colour to its owner window. InitUI lays out
 * eight preset swatches, a hue strip, a shade field, a preview area and a "Turn Off" button, and
 * OnMessage turns their notifications into colours. The strip moves the field to its colour, the
 * field previews while dragged and commits on click, and the swatches behave as one checked group.
 * Every choice goes through Post as kColourChosen, with wParam 0 and the colour in lParam; "Turn
 * Off" posts 0.
 */
#include "vantordriver/app/CustomLightDlg.h"

#include "platform/ui/WindowSystem.h"
#include "vantordriver/shell/Texts.h"
#include "zkui/controls/base/CArea.h"
#include "zkui/controls/button/CColorButton.h"
#include "zkui/controls/button/MButton.h"
#include "zkui/controls/colour/MPaletteBar.h"
#include "zkui/controls/colour/PicturePalette.h"
#include "zkui/core/ControlNotify.h"

#include <array>

namespace Ui = Platform::Ui;
using namespace ZKUI;

namespace {

// A preset colour and the top-left corner of its button in client coordinates.
struct Swatch {
    COLORREF colour;
    int left, top;
};
// Swatch buttons are 20 pixels wide and 22 tall, laid out in two rows at tops 20 and 48, with
// columns 28 pixels apart.
constexpr int kSwatchSize = 20;
constexpr int kSwatchHeight = 22;
// Red, orange, yellow, green; cyan, blue, purple, pink.
constexpr std::array<Swatch, 8> kSwatches { {
    { 0x0000FF, 13, 20 },
    { 0x007FFF, 41, 20 },
    { 0x00FFFF, 69, 20 },
    { 0x00FF00, 97, 20 },
    { 0xFFFF00, 13, 48 },
    { 0xFF0000, 41, 48 },
    { 0xFF008B, 69, 48 },
    { 0xC1B6FF, 97, 48 },
} };
constexpr const char* kSwatchGroup = "CUSTOM-LIGHT-COLOURS";
constexpr const char* kPaletteSkin = "img_palettebar.png";
constexpr int kTextTurnOff = 93;
constexpr ARGB kTurnOffText = 0xFFA0A0A0;
constexpr const char* kFont = "Arial";
constexpr int kTurnOffTextSize = 13;
constexpr COLORREF kBackground = 0x2A2A2A;
constexpr COLORREF kBorder = 0x505050;
// Used for both transparency arguments, so the preview is fully opaque.
constexpr int kOpaque = 0; // percent of transparency

} // namespace

CustomLightDlg::CustomLightDlg(HWND owner)
    : MPopupWnd(nullptr)
    , m_owner(owner)
{
}

bool CustomLightDlg::Open(CPoint screenPoint)
{
    // The window takes the fixed pop-up size from the point: (400, 300) gives the rect (400, 300,
    // 536, 480). A failed Create returns false with nothing shown.
    const CRect rect(screenPoint.x, screenPoint.y, screenPoint.x + kWidth, screenPoint.y + kHeight);
    if (!Create(m_owner, rect))
        return false;
    // A palette: picking a colour leaves the main window active, so that a menu opened
    // there right after is not closed by a late change of the active window.
    Ui::SetWindowLongPtr(GetSafeHwnd(), Ui::GWL_EXSTYLE, Ui::WS_EX_TOOLWINDOW | Ui::WS_EX_NOACTIVATE);
    ShowWindow(Ui::SW_SHOWNOACTIVATE);
    return true;
}

int CustomLightDlg::OnInitDialog()
{
    MPopupWnd::OnInitDialog();
    m_paintManager.SetBackColor(kBackground, kBorder);
    return 1;
}

void CustomLightDlg::InitUI(CRect client)
{
    for (size_t at = 0; at < kSwatches.size(); ++at) {
        // Swatch i gets control id kFirstSwatch + i, which OnMessage turns back into an index into
        // kSwatches. A swatch that cannot be made is skipped.
        auto* swatch = dynamic_cast<CColorButton*>(CreateControl("CColorButton", kFirstSwatch + static_cast<UINT>(at), CRect(kSwatches[at].left, kSwatches[at].top, kSwatches[at].left + kSwatchSize, kSwatches[at].top + kSwatchHeight)));
        if (!swatch)
            continue;
        swatch->SetColor(kSwatches[at].colour);
        swatch->SetGroupName(kSwatchGroup);
        swatch->SetVisibleBorder(TRUE);
    }
    if (auto* strip = dynamic_cast<PicturePalette*>(CreateControl("PicturePalette", kStrip, CRect(13, 73, 33, 133))))
        strip->SetImage(kPaletteSkin, 1);
    if (auto* field = dynamic_cast<MPaletteBar*>(CreateControl("MPaletteBar", kField, CRect(41, 73, 89, 133))))
        field->SetImage(kPaletteSkin, 4);
    CreateControl("CArea", kPreview, CRect(97, 73, 117, 133));
    // "Turn Off" follows the client height: it sits 10 to 40 pixels above the bottom edge.
    if (auto* turnOff = dynamic_cast<MButton*>(CreateControl("MButton", kTurnOff,
            CRect(18, client.Height() - 40, 118, client.Height() - 10), GetText(kTextTurnOff)))) {
        turnOff->SetImage("img_btn_turnoff.png", 4);
        turnOff->SetFont(kFont, kTurnOffTextSize, FontStyleRegular);
        turnOff->SetTextColor(kTurnOffText);
        turnOff->SetAlignment(AlignCenter);
    }
    // The preview starts with the field's initial colour; nothing is posted yet.
    if (auto* field = dynamic_cast<MPaletteBar*>(GetControl(kField)))
        FillPreview(field->GetSelectColor());
}

LRESULT CustomLightDlg::OnMessage(UINT id, UINT code, WPARAM, LPARAM)
{
    // Covers ids 31 to 38. Any code other than a click is left unhandled.
    if (id >= kFirstSwatch && id < kFirstSwatch + kSwatches.size()) {
        if (code != MCTL_CLICKED)
            return 0;
        // Checks the clicked swatch and unchecks the rest before posting its colour.
        for (UINT other = kFirstSwatch; other < kFirstSwatch + kSwatches.size(); ++other)
            if (auto* swatch = dynamic_cast<CColorButton*>(GetControl(other)))
                swatch->SetCheck(other == id);
        Post(kSwatches[id - kFirstSwatch].colour);
        return 1;
    }
    switch (id) {
    case kStrip:
        // A strip change moves the field to that colour, previews it and posts it at once.
        if (code == MCTL_COLORCHANGED) {
            auto* strip = dynamic_cast<PicturePalette*>(GetControl(kStrip));
            auto* field = dynamic_cast<MPaletteBar*>(GetControl(kField));
            if (!strip)
                return 0;
            const COLORREF colour = strip->GetSelectColor();
            if (field)
                field->SetSelectColor(colour);
            FillPreview(colour);
            Post(colour);
        }
        return 1;
    case kField:
        if (auto* field = dynamic_cast<MPaletteBar*>(GetControl(kField))) {
            // Dragging only previews; the release picks the shade.
            if (code == MCTL_COLORCHANGED)
                FillPreview(field->GetSelectColor());
            else if (code == MCTL_CLICKED)
                FillPreview(field->GetSelectColor()), Post(field->GetSelectColor());
        }
        return 1;
    case kTurnOff:
        // 0 is posted as the colour, which the owner treats as dark keys.
        if (code == MCTL_CLICKED)
            Post(0);
        return 1;
    default:
        return 0;
    }
}

void CustomLightDlg::ClosePopup()
{
    // Does nothing when the window is already gone.
    if (Ui::IsWindow(GetSafeHwnd()))
        DestroyWindow();
}

void CustomLightDlg::Post(COLORREF colour)
{
    // Posted rather than sent, so the owner handles the colour after this notification returns.
    Ui::PostMessage(m_owner, kColourChosen, 0, static_cast<LPARAM>(colour));
}

void CustomLightDlg::FillPreview(COLORREF colour)
{
    if (auto* preview = dynamic_cast<CArea*>(GetControl(kPreview)))
        preview->SetTransparent(kOpaque, kOpaque, colour);
}

/*
 * Builds a composite colour picker: InitControl creates the child controls, UpdateControlEx lays
 * them out, and Take keeps them in step. Each child notification reaching OnMessage becomes a
 * colour and goes to Take with that child's id, so the child being edited is not overwritten.
 * m_updating makes OnMessage ignore any notifications the children raise during Take's own
 * updates. Only changes that come from a child are reported upward. SetSelectColor and
 * initialisation pass source 0 and stay silent.
 */
#include "zkui/controls/colour/CColorPalette.h"

#include "zkui/controls/button/CColorButton.h"
#include "zkui/controls/colour/CColorSelect.h"
#include "zkui/controls/colour/MPalette.h"
#include "zkui/controls/edit/CSpinButton.h"
#include "zkui/controls/edit/MEdit.h"
#include "zkui/controls/text/MText.h"
#include "zkui/core/ControlNotify.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace ZKUI {
namespace {
constexpr const char* kPresetGroup = "clr_palette_group";
constexpr const char* kCurrentGroup = "clr_sel_group";
constexpr int kSwatch = 20;
constexpr int kGap = 6;
constexpr int kRowHeight = 24;
constexpr int kLabelWidth = 14;
constexpr int kSpinWidth = 58;
constexpr int kHexWidth = 76;
constexpr int kHexDigits = 6;
constexpr ARGB kLabelColour = 0xFFA0A0A0;
constexpr ARGB kValueColour = 0xFFE6E6E6;
// The library's own font, present on every machine.
constexpr const char* kFontFace = "Open Sans Semibold";
constexpr int kFontSize = 13;
constexpr const char* kEditImage = "img_edit.png";
constexpr int kEditFrames = 4;
const char* const kLabels[] = { "R", "G", "B", "#" };

// COLORREF keeps red in the low byte, so index 0 is red, 1 green and 2 blue. Example: channel 1 of
// 0x00336699 is 0x66.
int Channel(COLORREF colour, int index) { return static_cast<int>((colour >> (8 * index)) & 0xFF); }

COLORREF WithChannel(COLORREF colour, int index, int value)
{
    // Example: setting index 2 of 0x00112233 to 0x44 gives 0x00442233. The value is masked to 8
    // bits first.
    const COLORREF mask = 0xFFu << (8 * index);
    return (colour & ~mask) | (static_cast<COLORREF>(value & 0xFF) << (8 * index));
}
} // namespace

CColorPalette::CColorPalette(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible,
    BOOL enabled)
    : MPanel(parent, id, rect, title, visible, enabled)
{
}

const char* CColorPalette::GetClassNameW() const { return "CColorPalette"; }

std::string CColorPalette::HexText(COLORREF colour)
{
    char text[8];
    // Prints red, green, blue in lowercase, so COLORREF 0x000080FF gives "ff8000". The buffer
    // holds six digits plus the terminator.
    std::snprintf(text, sizeof text, "%02x%02x%02x", Channel(colour, 0), Channel(colour, 1), Channel(colour, 2));
    return text;
}

void CColorPalette::InitControl(PaintManager* manager)
{
    MPanel::InitControl(manager);
    const std::vector<COLORREF>& presets = CColorSelect::PresetColors();
    for (UINT i = 0; i < kPresetCount; ++i) {
        // A swatch that fails to create is skipped. Layout finds swatches by id, so a missing one
        // leaves a hole in the row.
        auto* swatch = dynamic_cast<CColorButton*>(MPanel::CreateControl("CColorButton", kFirstPresetId + i, CRect(), "", 1, 1));
        if (!swatch)
            continue;
        // Presets are taken modulo the list size, so a shorter list repeats.
        swatch->SetColor(presets[i % presets.size()]);
        swatch->SetGroupName(kPresetGroup);
        swatch->SetVisibleBorder(TRUE);
    }
    m_palette = dynamic_cast<MPalette*>(MPanel::CreateControl("MPalette", kPaletteId, CRect(), "", 1, 1));
    m_current = dynamic_cast<CColorButton*>(MPanel::CreateControl("CColorButton", kCurrentId, CRect(), "", 1, 1));
    if (m_current) {
        m_current->SetGroupName(kCurrentGroup);
        m_current->SetVisibleBorder(TRUE);
    }
    for (int i = 0; i < 4; ++i) {
        // Labels are given id 0. UpdateControlEx recognises them by that id in creation order, so
        // R, G, B and # must be created in this order.
        if (auto* label = dynamic_cast<MText*>(MPanel::CreateControl("MText", 0, CRect(), kLabels[i], 1, 1))) {
            label->SetFont(kFontFace, kFontSize, FontStyleRegular);
            label->SetTextColor(kLabelColour);
        }
    }
    for (int i = 0; i < 3; ++i) {
        m_channels[i] = dynamic_cast<CSpinButton*>(MPanel::CreateControl("MSpinButton", kRedId + i, CRect(), "", 1, 1));
        if (!m_channels[i])
            continue;
        // Channel values are limited to one byte, 0 to 255.
        m_channels[i]->SetRange(0, 255);
        m_channels[i]->SetFont(kFontFace, kFontSize, FontStyleRegular);
        m_channels[i]->SetTextColor(kValueColour);
    }
    m_hex = dynamic_cast<MEdit*>(MPanel::CreateControl("MEdit", kHexId, CRect(), "", 1, 1));
    if (m_hex) {
        m_hex->SetLimitText(kHexDigits);
        m_hex->SetImage(kEditImage, kEditFrames);
        m_hex->SetFont(kFontFace, kFontSize, FontStyleRegular);
        m_hex->SetTextColor(kValueColour);
        m_hex->SetEditFont();
    }
    // The parts are placed first, then Take fills them with the current colour without reporting
    // it.
    UpdateControlEx();
    Take(m_colour, 0);
}

// Lays out three bands: the preset swatches along the top, the colour field filling the middle,
// and a bottom row with the current colour followed by each label and its field.
void CColorPalette::UpdateControlEx()
{
    const CRect area = GetRect();
    int y = area.top;
    for (UINT i = 0; i < kPresetCount; ++i)
        if (MControl* swatch = GetControl(kFirstPresetId + i)) {
            // Swatch i starts i × 26 pixels in, so 8 swatches end 202 pixels from the left.
            const int left = area.left + static_cast<int>(i) * (kSwatch + kGap);
            swatch->SetRect(CRect(left, y, left + kSwatch, y + kSwatch));
        }
    y += kSwatch + kGap;
    const int bottomRow = area.bottom - kRowHeight;
    if (m_palette)
        m_palette->SetRect(CRect(area.left, y, area.right, bottomRow - kGap));
    int x = area.left;
    if (m_current)
        m_current->SetRect(CRect(x, bottomRow, x + kRowHeight, area.bottom));
    x += kRowHeight + kGap;
    int label = 0;
    for (MControl* child : GetControls()) {
        // Only the first four children with id 0 are treated as labels, and other children are
        // skipped.
        if (child->GetControlID() != 0 || label >= 4)
            continue;
        // The first three labels pair with the spin fields, and the fourth pairs with the wider
        // hex entry.
        const int width = label < 3 ? kSpinWidth : kHexWidth;
        child->SetRect(CRect(x, bottomRow, x + kLabelWidth, area.bottom));
        MControl* field = label < 3 ? static_cast<MControl*>(m_channels[label]) : static_cast<MControl*>(m_hex);
        if (field)
            field->SetRect(CRect(x + kLabelWidth, bottomRow, x + kLabelWidth + width, area.bottom));
        x += kLabelWidth + width + kGap;
        ++label;
    }
    UpdateControl(TRUE);
}

int CColorPalette::SetThumbImage(const std::string& file) { return m_palette ? m_palette->SetThumbImage(file) : 0; }

void CColorPalette::SetSelectColor(COLORREF colour) { Take(colour, 0); }

void CColorPalette::Take(COLORREF colour, UINT from)
{
    // The flag is set before the children are changed, so their resulting notifications return
    // early in OnMessage instead of calling Take again.
    m_updating = true;
    m_colour = colour;
    if (m_palette && from != kPaletteId)
        m_palette->SetSelectColor(colour);
    // The current-colour button is updated whatever the source.
    if (m_current)
        m_current->SetColor(colour);
    for (int i = 0; i < 3; ++i)
        if (m_channels[i] && from != kRedId + static_cast<UINT>(i))
            m_channels[i]->SetValue(Channel(colour, i));
    if (m_hex && from != kHexId)
        m_hex->SetEditText(HexText(colour));
    m_updating = false;
    // Source 0 means the change came from outside the picker and is not reported back.
    if (from != 0)
        SendMessageW(MCTL_COLORCHANGED, 0, static_cast<LPARAM>(colour));
}

void CColorPalette::TakeHexText()
{
    const std::string text = m_hex->GetEditText();
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 16);
    // The entry must hold exactly six hex digits with nothing after them. Otherwise it is reset to
    // the current colour.
    if (text.size() != kHexDigits || !end || *end != '\0') {
        // Not a colour: the entry shows the current one again.
        m_hex->SetEditText(HexText(m_colour));
        return;
    }
    // The entry reads red, green, blue from high to low, while COLORREF keeps red low, so the
    // outer bytes swap. "ff8000" becomes 0x000080FF, matching HexText.
    const COLORREF colour = static_cast<COLORREF>(((value >> 16) & 0xFF) | (value & 0xFF00) | ((value & 0xFF) << 16));
    // An unchanged colour is neither re-applied nor reported.
    if (colour != m_colour)
        Take(colour, kHexId);
}

LRESULT CColorPalette::OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam)
{
    // Notifications raised while Take updates the children are dropped.
    if (m_updating)
        return 0;
    // A preset is taken on its press notification.
    if (id >= kFirstPresetId && id < kFirstPresetId + kPresetCount && code == MCTL_PRESSED) {
        if (auto* swatch = dynamic_cast<CColorButton*>(GetControl(id)))
            Take(swatch->GetColor(), id);
        return 0;
    }
    if (id == kPaletteId && code == MCTL_COLORCHANGED) {
        Take(static_cast<COLORREF>(lParam), id);
        return 0;
    }
    // wParam carries the spin's new value for that one channel, which is merged into the current
    // colour.
    if (id >= kRedId && id <= kBlueId && code == MCTL_VALUECHANGED) {
        Take(WithChannel(m_colour, static_cast<int>(id - kRedId), static_cast<int>(wParam)), id);
        return 0;
    }
    if (id == kHexId && code == MCTL_EDITEND) {
        TakeHexText();
        return 0;
    }
    // The parts' own presses and clicks stay inside: the picker speaks in colours.
    return 0;
}

} // namespace ZKUI

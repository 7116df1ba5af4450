/*
 * Places a keyboard family's light-mode buttons on a four-column grid and makes or re-titles them
 * on a page through PageSet. Layout follows the order of LightModesOf. Rebuild clears the whole
 * light-mode control range, then makes one button per placement with the shared group, skin and
 * font. Retitle maps each control back to its mode to find its text.
 */
#include "vantordriver/app/LightModeButtons.h"

#include "vantordriver/app/PageSet.h"
#include "vantordriver/lighting/LightModeCatalog.h"
#include "vantordriver/shell/Texts.h"
#include "zkui/controls/button/LightModeButton.h"

#include <string>

using namespace ZKUI;

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 26;
constexpr int kPerRow = 4;
constexpr int kRowStep = 35;
constexpr int kFirstRow = 535;
constexpr int kFirstRowQt80 = 525;
constexpr int kColumns[kPerRow] = { 220, 390, 560, 730 };
constexpr const char* kGroup = "LIGHTMODE-GROUP";
constexpr const char* kSkin = "img_radio_button.png";
constexpr int kSkinStates = 8;
constexpr int kIconStates = 2;
constexpr int kFontSize = 13;

bool SwapsFirstRow(int deviceType) { return deviceType == 101 || deviceType == 103 || deviceType == 102; }
bool IsQt80(int deviceType) { return deviceType == 201 || deviceType == 206; }

} // namespace

namespace LightModeButtons {

std::vector<Placement> Layout(int deviceType)
{
    const auto modes = LightModesOf(deviceType);
    const int firstRow = IsQt80(deviceType) ? kFirstRowQt80 : kFirstRow;
    std::vector<Placement> placements;
    for (size_t at = 0; at < modes.size(); ++at) {
        size_t slot = at;
        // For a swapping type, entry 1 takes slot 2 (x 560) and entry 2 takes slot 1 (x 390);
        // every other entry keeps its own slot.
        if (SwapsFirstRow(deviceType) && (at == 1 || at == 2))
            slot = 3 - at;
        // Example: slot 5 gives column 5 % 4 = 1 (x 390) and row 1 (y 535 + 35 = 570), so its rect
        // is (390, 570, 550, 596).
        const int x = kColumns[slot % kPerRow];
        const int y = firstRow + static_cast<int>(slot / kPerRow) * kRowStep;
        placements.push_back({ &modes[at], CRect(x, y, x + kWidth, y + kHeight) });
    }
    return placements;
}

void Rebuild(PageSet& pages, int page, int deviceType)
{
    pages.RemoveFromPage(page, kFirstLightModeControl, kLastLightModeControl);
    for (const Placement& placement : Layout(deviceType)) {
        auto* button = dynamic_cast<LightModeButton*>(pages.CreateOnPage(page, "LightModeButton",
            placement.mode->controlId, placement.rect, GetText(placement.mode->textId)));
        // A control that was not made, or is not a LightModeButton, gets no styling.
        if (!button)
            continue;
        button->SetGroupName(kGroup);
        button->SetImage(kSkin, kSkinStates);
        button->SetIconImage(std::string(placement.mode->icon), kIconStates);
        button->SetFont("Arial", kFontSize, FontStyleRegular);
    }
}

void Retitle(PageSet& pages, int page, int deviceType)
{
    for (MControl* control : pages.ControlsOf(page)) {
        // A control with no mode is looked up as mode 0. A title is set only when the control is a
        // LightModeButton and a mode is found.
        const auto* mode = FindLightMode(deviceType, LightModeOfControl(deviceType, control->GetControlID()).value_or(0));
        if (auto* button = dynamic_cast<LightModeButton*>(control); button && mode)
            button->SetTitle(GetText(mode->textId));
    }
}

} // namespace LightModeButtons

// The controls of the main window: where each stands, its text, skin, font and
// colours, and the titles that follow the interface language.
#include "vantordriver/app/CustomLightPageUi.h"
#include "vantordriver/app/LightModeButtons.h"
#include "vantordriver/app/MusicPageUi.h"
#include "vantordriver/app/VantorDlg.h"
#include "vantordriver/keyboardview/KeyboardControlSink.h"
#include "vantordriver/shell/ProgramSettings.h"
#include "vantordriver/shell/Texts.h"
#include "zkui/controls/base/CArea.h"
#include "zkui/controls/button/CImageButton.h"
#include "zkui/controls/button/CSelectButton.h"
#include "zkui/controls/button/CSwitchButton.h"
#include "zkui/controls/button/CTextButton.h"
#include "zkui/controls/button/MButton.h"
#include "zkui/controls/button/ProfileButton.h"
#include "zkui/controls/keyboard/VantorKeyboardCtrl.h"
#include "zkui/controls/list/UserLightListBox.h"
#include "zkui/controls/list/ZKListBox.h"
#include "zkui/controls/picture/MPicture.h"
#include "zkui/controls/text/MText.h"
#include "zkui/controls/text/MoveShowText.h"

#include <string>

using namespace ZKUI;

namespace {

// The one face every control here writes in; FirstFrameFonts names it too, so the fonts loaded
// ahead are the ones used.
constexpr const char* kFont = "Arial";
// Frame counts passed to SetImage with each skin; each count must match how the skin file is cut
// into frames.
constexpr int kTitleButtonFrames = 4;
constexpr int kSwitchFrames = 4;
constexpr int kTabFrames = 4;
// These colours carry a full alpha byte, while kRuleColour below is a COLORREF without one, as
// SetTransparent takes it.
constexpr ARGB kTextPrimary = 0xFFE6E6E6;
constexpr ARGB kModelGrey = 0xFF646464;
constexpr ARGB kBatteryGreen = 0xFF00BA00;
constexpr COLORREF kRuleColour = 0x808080;

// Text ids for GetText. Tab titles read kTextFirstTab + page - 1, so pages 1 to 5 read 21 to 25.
// The profile title reads kTextReset + profile, so profile 1 reads 31, which is kTextFirstProfile.
constexpr int kTextReset = 30;
constexpr int kTextFirstTab = 21;
constexpr int kTextFirstProfile = 31;
constexpr int kTextCreateMacro = 350;
constexpr int kTextLightHeading = 200;
constexpr int kTextFirstConfig = 950;

// Page numbers as SwitchPage and PageSet count them, 1 to 5.
constexpr int kLightPage = 2;
constexpr int kCustomKeyPage = 1;
constexpr int kCustomLightPage = 3;
constexpr int kMusicPage = 4;
constexpr int kConfigPage = 5;

// The title row's image buttons stand at fixed distances from the right edge.
CRect FromRight(const CRect& client, int right, int left) { return CRect(client.right - right, 12, client.right - left, 28); }

// FirstFrameSkins and CreateTitleRow both call this, so the file decoded ahead in the UI language
// is the one the language button shows.
const char* LanguageImage() { return UiLanguage() == kLanguageChinese ? "sysbtn_lan_2052.png" : "sysbtn_lan_1033.png"; }

// Casts a new control to the wanted type and sets its font only when the cast succeeds. It returns
// null when creation failed or the type differs, so every caller checks the result.
template <typename Control>
Control* Styled(MControl* control, int size, int style = FontStyleRegular)
{
    auto* typed = dynamic_cast<Control*>(control);
    if (typed)
        typed->SetFont(kFont, size, style);
    return typed;
}

} // namespace

// Each entry should name a file that some SetImage call of the first frame uses; LanguageImage
// keeps the language button's file in step with the UI language.
std::vector<std::string> VantorDlg::FirstFrameSkins()
{
    return { kBackgroundSkin, "sysbtn_close.png", "sysbtn_min.png", "sysbtn_usb_none.png", LanguageImage(),
        "sysbtn_upgrade.png", "icon/icon_line.png", "icon/icon_profile.png", "img_device_bkg.png", "img_tab_button.png",
        "img_btn_addmacro.png", "img_btn_del.png", "img_btn_edit.png", "icon/icon_userlight.png",
        "icon/icon_userlight_del.png", "icon/icon_userlight_export.png", "icon/icon_userlight_import.png",
        "img_slider_back.png", "img_thumb.png", "img_button_on.png", "img_button_off.png", kIconSkin };
}

// Each size here must stay in step with a Styled call; the macro button uses 14, the title row,
// tabs and config labels 16, the model label and light heading 18, and the battery figure 20 bold.
std::vector<TextFont> VantorDlg::FirstFrameFonts()
{
    // The light page's mode buttons, the custom key page's macro button, the title row
    // and tabs, the model plate and its battery figure.
    return { { kFont, 13, FontStyleRegular }, { kFont, 14, FontStyleRegular }, { kFont, 16, FontStyleRegular },
        { kFont, 18, FontStyleRegular }, { kFont, 20, FontStyleBold } };
}

std::string VantorDlg::FirstFrameSample()
{
    // The title row, the tabs and the first page's button: what the first frame writes.
    std::string sample = GetText(kTextReset) + GetText(kTextFirstProfile) + GetText(kTextCreateMacro)
        + GetText(kTextLightHeading);
    // Adds the titles of the five tabs, text ids 21 to 25.
    for (int page = kCustomKeyPage; page <= kConfigPage; ++page)
        sample += GetText(kTextFirstTab + page - 1);
    return sample;
}

// The pages' layouts are made before any CreateOnPage call. The keyboard comes before the custom
// light page, which is handed m_keyboard, possibly null. UISize runs last to place the title row's
// buttons.
void VantorDlg::InitUI(CRect client)
{
    m_background = dynamic_cast<MPicture*>(CreateControl("MPicture", kBackground, client));
    if (m_background)
        m_background->SetImage(kBackgroundSkin, 1);
    CreateTitleRow(client);
    // The layout file gives the picture its place and keys when the model is applied.
    m_keyboard = dynamic_cast<VantorKeyboardCtrl*>(CreateControl("VantorKeyboardCtrl", kKeyboardPicture, CRect()));
    if (m_keyboard) {
        m_keyboard->SetKeyboardType(1);
        m_keyboardSink = std::make_unique<KeyboardControlSink>(*m_keyboard);
    }
    CreateTabs();
    // For a 1060 by 720 client this spans x 15 to 1045 and y 475 to 715, below the model plate at
    // 400 to 452.
    m_pages.CreateLayouts(kFirstPageLayout, CRect(15, 475, client.right - 15, client.bottom - 5));
    if (auto* create = Styled<MButton>(m_pages.CreateOnPage(kCustomKeyPage, "MButton", kCreateMacroButton,
            CRect(26, 670, 266, 706), GetText(kTextCreateMacro)), 14)) {
        create->SetImage("img_btn_addmacro.png", 4);
        create->SetTextColor(kTextPrimary);
        create->SetAlignment(AlignCenter);
    }
    // Attach gets null if the list box could not be made.
    m_macroList.Attach(
        dynamic_cast<ZKListBox*>(m_pages.CreateOnPage(kCustomKeyPage, "ZKListBox", kMacroList, CRect(20, 490, 250, 665))));
    CreateLightPage();
    m_customLightUi = std::make_unique<CustomLightPageUi>(*this, m_controller.CustomLight());
    m_customLightUi->Attach(dynamic_cast<UserLightListBox*>(m_pages.CreateOnPage(
                                kCustomLightPage, "UserLightListBox", kUserLightList, CRect(20, 490, 250, 665))),
        m_keyboard);
    // m_musicUi exists only if AttachMusic ran before this.
    if (m_musicUi)
        m_musicUi->CreateControls(m_pages, kMusicPage);
    CreateConfigPage();
    UISize(client);
}

void VantorDlg::CreateTitleRow(CRect client)
{
    // Every image button starts at a 16 by 16 placeholder at the left; UISize moves it to its
    // place from the right edge.
    const auto imageButton = [this, client](unsigned id, const char* image) {
        auto* button = dynamic_cast<CImageButton*>(CreateControl("CImageButton", id, CRect(0, 12, 16, 28)));
        if (button)
            button->SetImage(image, kTitleButtonFrames);
        return button;
    };
    m_closeButton = imageButton(kCloseButton, "sysbtn_close.png");
    m_minimiseButton = imageButton(kMinimiseButton, "sysbtn_min.png");
    m_connectionButton = imageButton(kConnectionButton, "sysbtn_usb_none.png");
    m_languageButton = imageButton(kLanguageButton, LanguageImage());
    m_firmwareButton = imageButton(kFirmwareButton, "sysbtn_upgrade.png");

    m_resetButton = Styled<CTextButton>(CreateControl("CTextButton", kResetButton, CRect(5, 2, 94, 40), GetText(kTextReset)), 16);
    if (m_resetButton) {
        m_resetButton->SetAlignment(AlignCenter);
        m_resetButton->SetTextButtonColor(0xFFB4B4B4, 0xFFFF0000, 0xFFC80000, 0xFF808080);
    }
    // One pixel wide, between the reset button, which ends at 94, and the profile button, which
    // starts at 95.
    m_separator = dynamic_cast<MPicture*>(CreateControl("MPicture", kSeparator, CRect(94, 2, 95, 40)));
    if (m_separator)
        m_separator->SetImage("icon/icon_line.png", 1);
    m_profileButton = Styled<ProfileButton>(
        CreateControl("ProfileButton", kProfileButton, CRect(95, 2, 195, 40), GetText(kTextFirstProfile)), 16);
    if (m_profileButton)
        m_profileButton->SetIconImage("icon/icon_profile.png", 1);

    // The plate is 220 wide and centred: for a width of 1060, h is 530, so it spans 420 to 640.
    // The label and the battery figure are laid over the same rect.
    const int h = client.Width() / 2;
    const CRect plate(h - 110, 400, h + 110, 452);
    m_modelPlate = dynamic_cast<MPicture*>(CreateControl("MPicture", kModelPlate, plate));
    if (m_modelPlate)
        m_modelPlate->SetImage("img_device_bkg.png", 1);
    m_modelLabel = Styled<MText>(CreateControl("MText", kModelLabel, plate), 18);
    if (m_modelLabel) {
        m_modelLabel->SetTextColor(kModelGrey);
        m_modelLabel->SetAlignment(AlignCenter);
    }
    m_batteryText = Styled<MoveShowText>(CreateControl("MoveShowText", kBatteryText, plate), 20, FontStyleBold);
    if (m_batteryText) {
        m_batteryText->SetTextColor(kBatteryGreen);
        m_batteryText->SetAlignment(AlignCenter);
    }
}

void VantorDlg::CreateTabs()
{
    // Tops step by 32 for 30-high tabs, leaving a 2-pixel gap: page 1 spans 130 to 160 and page 5
    // spans 258 to 288.
    for (int page = 1; page <= kPageCount; ++page) {
        const int top = 130 + (page - 1) * 32;
        auto* tab = Styled<CSelectButton>(CreateControl("CSelectButton", kFirstTab + page - 1, CRect(10, top, 170, top + 30),
                                              GetText(kTextFirstTab + page - 1)),
            16);
        // The slot is filled even when null, so Retitle and the page logic must test each tab.
        m_tabs[page - 1] = tab;
        if (!tab)
            continue;
        tab->SetImage("img_tab_button.png", kTabFrames);
        tab->SetAlignment(AlignCenter);
        tab->SetTextColor(kTextPrimary);
        // Each tab is its own group: the page rules, not the group, decide which is checked.
        tab->SetGroupName("PAGE-TAB-" + std::to_string(page));
        // Only the first tab starts checked, matching m_currentPage's start value of 1.
        tab->SetControlCheck(page == 1);
    }
}

void VantorDlg::CreateLightPage()
{
    // Two 300-wide, 1-high rules at x 160 and 610 flank the heading, which spans 465 to 605.
    for (auto [id, left] : { std::pair { kLightRuleLeft, 160 }, std::pair { kLightRuleRight, 610 } }) {
        auto* rule = dynamic_cast<CArea*>(m_pages.CreateAreaOnPage(kLightPage, "CArea", id, CRect(left, 500, left + 300, 501)));
        if (rule)
            rule->SetTransparent(80, 80, kRuleColour);
        (id == kLightRuleLeft ? m_lightRuleLeft : m_lightRuleRight) = rule;
    }
    m_lightHeading = Styled<MText>(
        m_pages.CreateOnPage(kLightPage, "MText", kLightHeading, CRect(465, 485, 605, 515), GetText(kTextLightHeading)), 18);
    if (m_lightHeading) {
        m_lightHeading->SetTextColor(kTextPrimary);
        m_lightHeading->SetAlignment(AlignCenter);
    }
}

void VantorDlg::CreateConfigPage()
{
    // Holds pointers to the member pointers, so the loop fills the right members.
    struct Row {
        unsigned labelId;
        MText** label;
        CSwitchButton** toggle;
        int labelRight;
        int top;
    };
    // The row order fixes the label texts at 950 to 953 and must match the labels array in
    // Retitle. Each switch's id is its label's id plus one.
    const Row rows[] = {
        { kStartRunLabel, &m_startRunLabel, &m_startRunSwitch, 225, 510 },
        { kWinLockLabel, &m_winLockLabel, &m_winLockSwitch, 200, 570 },
        { kAltTabLockLabel, &m_altTabLockLabel, &m_altTabLockSwitch, 200, 605 },
        { kAltF4LockLabel, &m_altF4LockLabel, &m_altF4LockSwitch, 200, 640 },
    };
    for (size_t at = 0; at < std::size(rows); ++at) {
        const Row& row = rows[at];
        *row.label = Styled<MText>(m_pages.CreateOnPage(kConfigPage, "MText", row.labelId,
                                      CRect(80, row.top, row.labelRight, row.top + 30), GetText(kTextFirstConfig + int(at))),
            16);
        if (*row.label)
            (*row.label)->SetTextColor(kTextPrimary);
        *row.toggle = dynamic_cast<CSwitchButton*>(
            m_pages.CreateOnPage(kConfigPage, "CSwitchButton", row.labelId + 1, CRect(225, row.top, 260, row.top + 30)));
        if (*row.toggle)
            (*row.toggle)->SetImage("img_button_on.png", "img_button_off.png", kSwitchFrames);
    }
    // Only the start-run switch is set here, from the stored autostart setting; the lock switches
    // are left unset.
    if (m_startRunSwitch)
        m_startRunSwitch->SetCheck(ProgramSettings::ReadAutostart() ? 1 : 0);
}

// The background fills the client. The 16-wide buttons sit 28 apart from the right edge; the close
// button spans right - 30 to right - 14.
void VantorDlg::UISize(CRect client)
{
    if (m_background)
        m_background->SetRect(client);
    const std::pair<MControl*, CRect> rightAligned[] = {
        { m_closeButton, FromRight(client, 30, 14) },
        { m_minimiseButton, FromRight(client, 58, 42) },
        { m_connectionButton, FromRight(client, 86, 70) },
        { m_languageButton, FromRight(client, 114, 98) },
        // Not placed by the window layout: beside the language button.
        { m_firmwareButton, FromRight(client, 142, 126) },
    };
    for (const auto& [control, rect] : rightAligned)
        if (control)
            control->SetRect(rect);
}

// The firmware button shows only for device type 101, and the profile button only for 102 or 301.
void VantorDlg::ApplyTitleRowVisibility(int deviceType)
{
    if (m_firmwareButton)
        m_firmwareButton->SetVisible(deviceType == 101);
    if (m_profileButton)
        m_profileButton->SetVisible(deviceType == 102 || deviceType == 301);
}

// Called after a language change to set every title again from GetText; images such as the
// language button's are not changed here.
void VantorDlg::Retitle()
{
    if (m_resetButton)
        m_resetButton->SetTitle(GetText(kTextReset));
    if (m_lightHeading)
        m_lightHeading->SetTitle(GetText(kTextLightHeading));
    for (int page = 1; page <= kPageCount; ++page)
        if (m_tabs[page - 1])
            m_tabs[page - 1]->SetTitle(GetText(kTextFirstTab + page - 1));
    const int deviceType = m_controller.DeviceType();
    LightModeButtons::Retitle(m_pages, kLightPage, deviceType);
    // The profile title is set only for the device types that show the profile button, and it
    // follows the controller's current profile.
    if (m_profileButton && (deviceType == 102 || deviceType == 301))
        m_profileButton->SetTitle(GetText(kTextReset + m_controller.CurrentProfile()));
    // Looked up by id, as no member holds this button.
    if (auto* create = dynamic_cast<MButton*>(GetControl(kCreateMacroButton)))
        create->SetTitle(GetText(kTextCreateMacro));
    if (m_musicUi)
        m_musicUi->Retitle();
    MText* labels[] = { m_startRunLabel, m_winLockLabel, m_altTabLockLabel, m_altF4LockLabel };
    // Four labels, in the order of CreateConfigPage's rows, so the same text ids 950 to 953 come
    // back.
    for (int at = 0; at < 4; ++at)
        if (labels[at])
            labels[at]->SetTitle(GetText(kTextFirstConfig + at));
}

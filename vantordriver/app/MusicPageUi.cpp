/*
 * Creates the Music page's labels, two combo boxes and two sliders on a PageSet page and connects
 * them to a MusicPage. Choices go to MusicPage::ChangeSetting as the notifications arrive.
 * LoadSettings reads the stored settings through the page and pushes them onto the controls, and
 * Retitle reapplies the texts from GetText. Show and OnOutputTimer pass straight to the page. A
 * control pointer stays null when its creation fails, and each use checks it.
 */
#include "vantordriver/app/MusicPageUi.h"

#include "platform/core/Log.h"
#include "vantordriver/app/PageSet.h"
#include "vantordriver/music/MusicPage.h"
#include "vantordriver/music/MusicPictures.h"
#include "vantordriver/shell/Texts.h"
#include "zkui/controls/combo/MComboBox.h"
#include "zkui/controls/slider/MSlider.h"
#include "zkui/controls/text/MText.h"
#include "zkui/core/ControlNotify.h"

#include <span>

using namespace ZKUI;

namespace {

constexpr const char* kLogArea = "VantorDriver";
constexpr const char* kFont = "Arial";
constexpr int kLabelTextSize = 14;
constexpr int kListTextSize = 14;
constexpr ARGB kTextPrimary = 0xFFE6E6E6;
constexpr const char* kTrack = "img_slider_back.png";
constexpr const char* kThumb = "img_thumb.png";
constexpr int kSliderMax = 100;
constexpr int kAmplitudeStart = 60;
constexpr int kBrightnessStart = 100;
constexpr int kAmplitudePerPosition = 100;

// Each label's id, text id and fixed place; the text id is kept so that Retitle can look the text
// up again.
struct Label {
    UINT id;
    int textId;
    CRect rect;
};
const Label kLabels[] = {
    { MusicPageUi::kModeLabel, 901, { 80, 510, 240, 540 } },
    { MusicPageUi::kAmplitudeLabel, 906, { 80, 590, 240, 620 } },
    { MusicPageUi::kBackgroundLabel, 902, { 400, 510, 560, 540 } },
    { MusicPageUi::kBrightnessLabel, 903, { 400, 590, 560, 620 } },
};

void FillList(MComboBox* list, std::span<const MusicPicture::ModeChoice> choices)
{
    if (!list)
        return;
    // The selection index is read before the items are cleared and set again afterwards, so a
    // refill keeps the same position; on the first fill, or with no selection (-1), the first item
    // is chosen.
    const int selected = list->GetCurSel();
    list->DelAllItems();
    for (const MusicPicture::ModeChoice& choice : choices)
        list->AddItem(GetText(choice.textId), choice.mode);
    list->SetCurSel(selected < 0 ? 0 : selected);
}

} // namespace

MusicPageUi::MusicPageUi(MusicPage& page)
    : m_page(page)
{
}

void MusicPageUi::CreateControls(PageSet& pages, int pageNumber)
{
    for (size_t at = 0; at < std::size(kLabels); ++at) {
        auto* label = dynamic_cast<MText*>(pages.CreateOnPage(pageNumber, "MText", kLabels[at].id, kLabels[at].rect,
            GetText(kLabels[at].textId)));
        // The pointer is stored even when null, which keeps m_labels aligned with kLabels index by
        // index for Retitle.
        m_labels[at] = label;
        if (!label)
            continue;
        label->SetFont(kFont, kLabelTextSize, FontStyleRegular);
        label->SetTextColor(kTextPrimary);
    }
    const auto makeList = [&](UINT id, CRect rect) {
        auto* list = dynamic_cast<MComboBox*>(pages.CreateOnPage(pageNumber, "MComboBox", id, rect));
        if (list) {
            list->SetFont(kFont, kListTextSize, FontStyleRegular);
            list->SetTextColor(kTextPrimary);
        }
        return list;
    };
    m_modeList = makeList(kModeList, CRect(80, 540, 360, 570));
    m_backgroundList = makeList(kBackgroundList, CRect(400, 540, 680, 570));
    // Filled at creation; Retitle refills both lists with the same choices in the current
    // language.
    FillList(m_modeList, MusicPicture::kForegroundModes);
    FillList(m_backgroundList, MusicPicture::kBackgroundModes);
    const auto makeSlider = [&](UINT id, CRect rect, int start) {
        auto* slider = dynamic_cast<MSlider*>(pages.CreateOnPage(pageNumber, "MSlider", id, rect));
        if (slider) {
            slider->SetImage(kTrack, 1);
            slider->SetThumbImage(kThumb);
            slider->SetMinProgress(0);
            slider->SetMaxProgress(kSliderMax);
            slider->SetProgress(start);
        }
        return slider;
    };
    m_amplitude = makeSlider(kAmplitudeSlider, CRect(80, 620, 360, 670), kAmplitudeStart);
    m_brightness = makeSlider(kBrightnessSlider, CRect(400, 620, 680, 670), kBrightnessStart);
}

void MusicPageUi::Retitle()
{
    for (size_t at = 0; at < std::size(kLabels); ++at)
        if (m_labels[at])
            m_labels[at]->SetTitle(GetText(kLabels[at].textId));
    FillList(m_modeList, MusicPicture::kForegroundModes);
    FillList(m_backgroundList, MusicPicture::kBackgroundModes);
}

void MusicPageUi::LoadSettings()
{
    // A failed read is logged, and the controls are still refreshed from whatever Settings()
    // returns.
    if (!m_page.LoadSettings())
        Platform::Log(Platform::LogLevel::Warning, kLogArea, "the music settings could not be read; the defaults stay");
    ShowSettings();
}

void MusicPageUi::ShowSettings()
{
    const MusicSettings settings = m_page.Settings();
    if (m_modeList)
        m_modeList->SelectData(settings.foreMode);
    if (m_backgroundList)
        m_backgroundList->SelectData(settings.backMode);
    // The stored amplitude is divided by kAmplitudePerPosition: 6000 shows at position 60, and
    // integer division makes 6050 show at 60 as well.
    if (m_amplitude)
        m_amplitude->SetProgress(settings.amplitude / kAmplitudePerPosition);
    if (m_brightness)
        m_brightness->SetProgress(settings.backBrightness);
}

bool MusicPageUi::OnControl(UINT id, UINT code)
{
    switch (id) {
    case kModeList:
    case kBackgroundList: {
        MComboBox* list = id == kModeList ? m_modeList : m_backgroundList;
        // Only MCTL_CLICKED changes a setting, but any notification from these ids is reported as
        // handled so the caller does not pass it on.
        if (code == MCTL_CLICKED && list)
            m_page.ChangeSetting(id == kModeList ? MusicControl::ForegroundMode : MusicControl::BackgroundMode,
                list->GetCurData());
        return true;
    }
    case kAmplitudeSlider:
    case kBrightnessSlider: {
        MSlider* slider = id == kAmplitudeSlider ? m_amplitude : m_brightness;
        // The value is taken once the thumb is let go, not at every step of a drag.
        if (code == MCTL_CLICKED && slider)
            m_page.ChangeSetting(
                id == kAmplitudeSlider ? MusicControl::Amplitude : MusicControl::BackgroundBrightness, slider->GetProgress());
        return true;
    }
    default:
        // Any other id is left to the caller.
        return false;
    }
}

void MusicPageUi::Show(bool shown) { m_page.Show(shown); }

void MusicPageUi::OnOutputTimer() { m_page.OnOutputTimer(); }

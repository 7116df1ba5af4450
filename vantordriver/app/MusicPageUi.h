#pragma once

#include "zkui/core/ZKTypes.h"

class MusicPage;
class PageSet;
namespace ZKUI {
class MComboBox;
class MControlFont;
class MSlider;
} // namespace ZKUI

// The Music page's controls over its logic: the two picture lists and the two sliders,
// whose changes go to the visualiser and the settings row, and the output timer that
// runs only while the page is shown.
class MusicPageUi {
public:
    enum ControlId : ZKUI::UINT {
        kModeLabel = 128,
        kModeList = 129,
        kAmplitudeLabel = 130,
        kAmplitudeSlider = 131,
        kBackgroundLabel = 132,
        kBackgroundList = 133,
        kBrightnessLabel = 134,
        kBrightnessSlider = 135,
    };
    static constexpr ZKUI::UINT kOutputTimer = 33;

    explicit MusicPageUi(MusicPage& page);

    void CreateControls(PageSet& pages, int pageNumber);
    void Retitle();
    // When a keyboard is detected: the stored settings, shown on the controls.
    void LoadSettings();
    // A notification of one of the page's controls; false for another control.
    bool OnControl(ZKUI::UINT id, ZKUI::UINT code);
    // Entering or leaving the page: the visualiser draws only meanwhile (the window
    // runs the output timer for as long).
    void Show(bool shown);
    void OnOutputTimer();

private:
    void ShowSettings();

    MusicPage& m_page;
    ZKUI::MComboBox* m_modeList = nullptr;
    ZKUI::MComboBox* m_backgroundList = nullptr;
    ZKUI::MSlider* m_amplitude = nullptr;
    ZKUI::MSlider* m_brightness = nullptr;
    ZKUI::MControlFont* m_labels[4] {};
};

/*
 * Connects the Music page to the store, the visualiser and the controller. Each settings change
 * stops the visualiser's worker, waits kSettleMs, hands over the new settings, restarts the worker
 * only while the page is shown, and then writes the row. The output timer samples the newest frame
 * at the model's grid points and passes the colours to the custom light's keys, the view and the
 * keyboard.
 */
#include "vantordriver/music/MusicPage.h"

#include "platform/core/Clock.h"
#include "vantordriver/music/MusicKeyGrid.h"
#include "vantordriver/shell/ControllerView.h"
#include "vantordriver/shell/Texts.h"
#include "vantordriver/shell/VantorController.h"

#include <algorithm>

namespace {

constexpr int kTextLight = 575;
constexpr int kMaxSliderPosition = 100;
constexpr int kAmplitudePerPosition = 100;

bool Accepts(MusicControl control, int value)
{
    switch (control) {
    case MusicControl::ForegroundMode:
        return MusicPicture::IsForegroundMode(value);
    case MusicControl::BackgroundMode:
        return MusicPicture::IsBackgroundMode(value);
    case MusicControl::Amplitude:
    case MusicControl::BackgroundBrightness:
        // Both sliders run from 0 to 100; the amplitude is scaled only after this check.
        return value >= 0 && value <= kMaxSliderPosition;
    }
    return false;
}

} // namespace

bool MusicPage::LoadSettings()
{
    ConfigDB& store = m_controller.Store();
    std::vector<MusicLayerRecord> rows;
    if (store.ListMusicLayers(rows) == 0)
        store.AddMusicLayer(GetText(kTextLight) + " 1");
    m_visualizer.SetActive(false);
    Platform::WaitAtLeastMs(kSettleMs);
    MusicLayerRecord row;
    const bool found = store.GetMusicLayer(row);
    if (found)
        m_visualizer.SetSettings({ row.foreMode, row.foreAmplitude, row.backMode, row.backBright });
    if (m_shown)
        m_visualizer.SetActive(true);
    return found;
}

void MusicPage::Show(bool shown)
{
    m_shown = shown;
    m_visualizer.SetActive(shown);
}

bool MusicPage::ChangeSetting(MusicControl control, int value)
{
    if (!Accepts(control, value))
        return false;
    m_visualizer.SetActive(false);
    Platform::WaitAtLeastMs(kSettleMs);
    MusicSettings settings = m_visualizer.Settings();
    switch (control) {
    case MusicControl::ForegroundMode:
        settings.foreMode = value;
        break;
    case MusicControl::Amplitude:
        // A slider position of 3 is kept as 300.
        settings.amplitude = value * kAmplitudePerPosition;
        break;
    case MusicControl::BackgroundMode:
        settings.backMode = value;
        break;
    case MusicControl::BackgroundBrightness:
        settings.backBrightness = value;
        break;
    }
    m_visualizer.SetSettings(settings);
    if (m_shown)
        m_visualizer.SetActive(true);
    MusicLayerRecord row;
    row.foreMode = settings.foreMode;
    row.foreAmplitude = settings.amplitude;
    row.backMode = settings.backMode;
    row.backBright = settings.backBrightness;
    // The visualiser already has the new settings, so a failed write shows only in the return
    // value.
    return m_controller.Store().SetMusicLayer(row);
}

DeviceOpStatus MusicPage::OnOutputTimer()
{
    const std::span<const MusicGridKey> grid = MusicGridOf(m_controller.DeviceType());
    if (!m_shown || grid.empty())
        return DeviceOpStatus::NotApplicable;
    // The member arrays hold kMaxGridKeys points, so a longer grid would be cut to its first 75
    // keys.
    const size_t count = std::min(grid.size(), kMaxGridKeys);
    for (size_t i = 0; i < count; ++i)
        m_points[i] = grid[i].point;
    m_visualizer.SampleFront(std::span(m_points).first(count), std::span(m_colours).first(count));
    KeyColours& keys = m_controller.CustomLight().Keys();
    // Keys are set in grid order, so a key code listed twice ends with the colour of its later
    // position.
    for (size_t i = 0; i < count; ++i)
        keys.SetColour(grid[i].keyCode, m_colours[i]);
    m_controller.View().KeyColoursShown(keys.Colours());
    return m_controller.SendMusicFrame();
}

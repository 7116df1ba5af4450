#pragma once

#include "vantordriver/device/KeyboardLink.h"
#include "vantordriver/music/Visualizer.h"

#include <array>
#include <cstdint>

class VantorController;

// The four controls of the Music page.
enum class MusicControl { ForegroundMode, Amplitude, BackgroundMode, BackgroundBrightness };

// The logic of the Music page without its controls: the settings row, the pause that
// keeps the visualiser's worker out of a settings change, and the 33 ms output of the
// newest frame to the on-screen keys and the keyboard.
class MusicPage {
public:
    // A settings change waits this long after stopping the worker, so that it is
    // between frames when the values change.
    static constexpr uint32_t kSettleMs = 150;
    static constexpr uint32_t kOutputPeriodMs = 33;

    MusicPage(VantorController& controller, Visualizer& visualizer)
        : m_controller(controller)
        , m_visualizer(visualizer)
    {
    }

    // When a keyboard is detected: the settings row is created with its defaults when
    // the store has none, then its values go to the visualiser with the worker held
    // off for kSettleMs. False when no row could be read (the visualiser keeps what
    // it has).
    bool LoadSettings();
    // Entering (true) or leaving the Music page: the visualiser draws only meanwhile.
    void Show(bool shown);
    bool IsShown() const { return m_shown; }
    MusicSettings Settings() const { return m_visualizer.Settings(); }
    // A control's new value: a mode of its list, or a slider position 0 to 100 (the
    // amplitude is kept as position × 100). The worker is held off for kSettleMs, the
    // visualiser takes the value, the row is updated. False for a value the control
    // cannot have (nothing changes) or when the row could not be written.
    bool ChangeSetting(MusicControl control, int value);
    // The output timer: while the page is shown, the keys of the grid take the colours
    // of the newest frame, on screen and, for a QT60E or H70, on the keyboard.
    DeviceOpStatus OnOutputTimer();

private:
    static constexpr size_t kMaxGridKeys = 75;

    VantorController& m_controller;
    Visualizer& m_visualizer;
    bool m_shown = false;
    std::array<PicturePoint, kMaxGridKeys> m_points {};
    std::array<uint32_t, kMaxGridKeys> m_colours {};
};

#pragma once

#include "zkui/controls/base/MControlFont.h"

#include <algorithm>
#include <atomic>

namespace ZKUI {

// A progress bar: a background picture and, over it, the foreground picture cut at
// the progress; optionally the percentage as text.
class ZKUI_API MProgress : public MControlFont {
public:
    MProgress(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);
    // Leaves the animation tick, which would otherwise reach a deleted control.
    ~MProgress() override;

    const char* GetClassNameW() const override;
    void DrawControl(HDC& dc, CRect clip) override;

    // Skin files stretched over the control; 0 when they cannot be loaded.
    int SetBackGroundImage(const std::string& file);
    int SetForeGroundImage(const std::string& file);
    // Clamped to 0..maximum.
    void SetProgress(int progress);
    int GetProgress() const { return m_progress; }
    void SetMaxProgress(int maximum);
    int GetMaxProgress() const { return m_max; }
    void EnableShowText(BOOL on);
    // For work of unknown length: while running, a band of the foreground a quarter of
    // the bar wide sweeps across it, step pixels per animation tick, in place of the
    // progress. Needs the dialog's animation tick (SetMTimer).
    void SetRun(BOOL run, int step = kDefaultRunStep);
    int IsRun() const { return m_running; }
    // Where the band's leading edge stands, relative to the control.
    int GetRunOffset() const { return m_runOffset; }
    int OnControlTimer() override;

    static constexpr int kDefaultRunStep = 4;

private:
    ImgResInfo* Load(const std::string& file);
    void DrawForeground(HDC dc, CRect part);
    int BandWidth() const { return std::max(m_rect.Width() / 4, 1); }

    ImgResInfo* m_back = nullptr;
    ImgResInfo* m_fore = nullptr;
    int m_progress = 0;
    int m_max = 100;
    bool m_showText = false;
    // The animation tick runs on the timer thread.
    std::atomic<bool> m_running = false;
    std::atomic<int> m_runOffset = 0;
    std::atomic<int> m_runStep = kDefaultRunStep;
};

} // namespace ZKUI

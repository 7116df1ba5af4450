#pragma once

#include "vantordriver/shell/ControllerView.h"

// A view with nothing to show: every request is accepted and dropped. Front ends
// without a window (the command line, benchmarks) derive from it and keep only what
// they report. Without a window there is nothing to hide, so it counts as visible.
class HeadlessControllerView : public ControllerView {
public:
    void ShowModelLabel(const std::string&, uint32_t) override {}
    void SetModelTitle(const std::string&) override {}
    void SetConnectionImage(const std::string&) override {}
    void ShowToast(int, int) override {}
    void ShowBattery(const std::string&) override {}
    void SetProfileTitle(const std::string&) override {}
    bool IsVisibleAndNotMinimised() const override { return true; }
    void SetTimer(int, uint32_t) override {}
    void KillTimer(int) override {}
    void ModelApplied(int, int) override {}
    void ProfileShown(int) override {}
    void EndProgram(int) override {}
    KeyboardLayoutSink* KeyboardPicture() override { return nullptr; }
    void LightModeChecked(int) override {}
    void GameLocksShown(const GameLocks&) override {}
    void KeyMarksShown(const std::vector<KeyMark>&) override {}
    void KeyColoursShown(const std::map<int, uint32_t>&) override {}
    void UserLightsShown(const std::vector<UserLightRow>&, int) override {}
    void MacroListChanged() override {}
};

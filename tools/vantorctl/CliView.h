#pragma once

#include "vantordriver/shell/ControllerView.h"

#include <string>
#include <vector>

// The controller's view in a terminal: nothing is drawn; what the window would show,
// message boxes included, is kept for the commands to report.
class CliView : public ControllerView {
public:
    void ShowModelLabel(const std::string& title, uint32_t) override { modelTitle = title; }
    void SetModelTitle(const std::string& title) override { modelTitle = title; }
    void SetConnectionImage(const std::string&) override {}
    void ShowToast(int textId, int width) override;
    void ShowBattery(const std::string& text) override { battery = text; }
    void SetProfileTitle(const std::string& title) override { profileTitle = title; }
    // A command line acts at once; it is as good as a window in view.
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

    std::string modelTitle;
    std::string battery;
    std::string profileTitle;
    std::vector<int> toasts;
};

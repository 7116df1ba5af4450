#pragma once

#include "vantordriver/shell/HeadlessControllerView.h"

#include <string>
#include <vector>

// The controller's view in a terminal: nothing is drawn; what the window would show,
// message boxes included, is kept for the commands to report.
class CliView : public HeadlessControllerView {
public:
    void ShowModelLabel(const std::string& title, uint32_t) override { modelTitle = title; }
    void SetModelTitle(const std::string& title) override { modelTitle = title; }
    void ShowToast(int textId, int) override { toasts.push_back(textId); }
    void ShowBattery(const std::string& text) override { battery = text; }
    void SetProfileTitle(const std::string& title) override { profileTitle = title; }

    std::string modelTitle;
    std::string battery;
    std::string profileTitle;
    std::vector<int> toasts;
};

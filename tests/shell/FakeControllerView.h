/*
 * Stands in for the window. Each override stores its arguments in public fields, so tests can read
 * what the controller last asked for; toasts, applied models and shown profiles are kept as
 * ordered histories. Timers are a map from id to period that SetTimer fills and KillTimer erases,
 * so a timer is armed exactly while its id is present.
 */
#pragma once

#include "vantordriver/shell/ControllerView.h"

#include <map>
#include <string>
#include <vector>

// Records what the controller asks of its view.
class FakeControllerView : public ControllerView {
public:
    void ShowModelLabel(const std::string& title, uint32_t colour) override
    {
        modelTitle = title;
        modelColour = colour;
    }
    void SetModelTitle(const std::string& title) override { modelTitle = title; }
    void SetConnectionImage(const std::string& image) override { connectionImage = image; }
    // Only the text id is kept; the second argument is dropped.
    void ShowToast(int textId, int) override { toasts.push_back(textId); }
    void ShowBattery(const std::string& text) override { battery = text; }
    void SetProfileTitle(const std::string& title) override { profileTitle = title; }
    // Tests set visible to false to make the controller treat the window as hidden.
    bool IsVisibleAndNotMinimised() const override { return visible; }
    // Setting an id again replaces its period instead of adding a second entry.
    void SetTimer(int id, uint32_t periodMs) override { timers[id] = periodMs; }
    void KillTimer(int id) override { timers.erase(id); }
    void ModelApplied(int deviceType, int profile) override { applied.push_back({ deviceType, profile }); }
    void ProfileShown(int profile) override { shownProfiles.push_back(profile); }
    void EndProgram(int exitCode) override { endedWith = exitCode; }
    // No layout picture is offered, so the controller always gets null here.
    KeyboardLayoutSink* KeyboardPicture() override { return nullptr; }
    void LightModeChecked(int controlId) override { checkedLightMode = controlId; }
    void GameLocksShown(const GameLocks& locks) override { gameLocks = locks; }
    void KeyMarksShown(const std::vector<KeyMark>& marks) override { keyMarks = marks; }
    void KeyColoursShown(const std::map<int, uint32_t>& colours) override { keyColours = colours; }
    // Each call replaces the whole list together with the selected row.
    void UserLightsShown(const std::vector<UserLightRow>& rows, int selectedRow) override
    {
        userLights = rows;
        selectedUserLight = selectedRow;
    }
    void MacroListChanged() override { ++macroListReloads; }

    std::string modelTitle;
    uint32_t modelColour = 0;
    std::string connectionImage;
    std::vector<int> toasts;
    std::string battery;
    std::string profileTitle;
    bool visible = true;
    std::map<int, uint32_t> timers;
    std::vector<std::pair<int, int>> applied;
    std::vector<int> shownProfiles;
    // Starting at -1 lets tests tell a call with exit code 0 apart from no call at all.
    int endedWith = -1;
    int checkedLightMode = -1;
    GameLocks gameLocks;
    std::vector<KeyMark> keyMarks;
    std::map<int, uint32_t> keyColours;
    std::vector<UserLightRow> userLights;
    // Stays -1 until the controller first shows the user-light list.
    int selectedUserLight = -1;
    int macroListReloads = 0;
};

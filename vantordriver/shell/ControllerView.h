#pragma once

#include <cstdint>
#include <string>

// What the controller asks of whatever shows the program: the main window, the
// command-line front end, or a test. Colours are ARGB as the framework draws them.
class ControllerView {
public:
    virtual ~ControllerView() = default;

    // The model label: its title and text colour (green while connected, grey after).
    virtual void ShowModelLabel(const std::string& title, uint32_t colour) = 0;
    // Only the title, in the colour the label has.
    virtual void SetModelTitle(const std::string& title) = 0;
    virtual void SetConnectionImage(const std::string& image) = 0;
    // The self-closing message box with a text id; width in pixels.
    virtual void ShowToast(int textId, int width) = 0;
    virtual void ShowBattery(const std::string& text) = 0;
    virtual void SetProfileTitle(const std::string& title) = 0;
    // The keyboard's own profile change is followed only while the window is visible
    // and not minimised.
    virtual bool IsVisibleAndNotMinimised() const = 0;
    // Window timers: the view calls VantorController::OnTimer(id) when one fires.
    virtual void SetTimer(int id, uint32_t periodMs) = 0;
    virtual void KillTimer(int id) = 0;
    // The current model changed (or was applied again): pages that depend on it reload.
    virtual void ModelApplied(int deviceType, int profile) = 0;
    // The keyboard switched to this profile by itself; the view shows it, nothing is sent.
    virtual void ProfileShown(int profile) = 0;
    // The program ends now (the firmware updater has taken over).
    virtual void EndProgram(int exitCode) = 0;
};

#pragma once

#include "vantordriver/lighting/GameLocks.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class KeyboardLayoutSink;

// A key of the keyboard picture marked as carrying an assignment, with the text shown
// for it.
struct KeyMark {
    int keyCode = 0;
    std::string description;

    bool operator==(const KeyMark&) const = default;
};

// A row of the user-light list: the light, its name, and whether a custom slot holds it.
struct UserLightRow {
    int lightId = 0;
    std::string name;
    bool marked = false; // the light sits in a custom slot
    std::vector<int> slots; // which ones, 1 to 5

    bool operator==(const UserLightRow&) const = default;
};

// What the controller asks of whatever shows the program: the main window, the
// command-line front end, or a test. Colours are ARGB as the framework draws them,
// except key colours, which are 0x00BBGGRR as the store keeps them.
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
    // The current model changed (or was applied again): pages that depend on it reload,
    // the Light page gets the family's mode buttons.
    virtual void ModelApplied(int deviceType, int profile) = 0;
    // The keyboard switched to this profile by itself; the view shows it, nothing is sent.
    virtual void ProfileShown(int profile) = 0;
    // The program ends now (the firmware updater has taken over).
    virtual void EndProgram(int exitCode) = 0;

    // The on-screen keyboard that the layout is loaded into, or null without one.
    virtual KeyboardLayoutSink* KeyboardPicture() = 0;
    // The Light page: exactly this mode button is checked; 0 checks none.
    virtual void LightModeChecked(int controlId) = 0;
    // The three game-lock switches of the Config page.
    virtual void GameLocksShown(const GameLocks& locks) = 0;
    // Exactly these keys of the picture are marked.
    virtual void KeyMarksShown(const std::vector<KeyMark>& marks) = 0;
    // The colour of every key of the picture.
    virtual void KeyColoursShown(const std::map<int, uint32_t>& colours) = 0;
    // The user-light list with its marks and the selected row (-1: none).
    virtual void UserLightsShown(const std::vector<UserLightRow>& rows, int selectedRow) = 0;
    // The stored macros changed as a whole (a reset); the macro list reloads.
    virtual void MacroListChanged() = 0;
};

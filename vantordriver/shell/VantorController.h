#pragma once

#include "vantordriver/device/ModelTable.h"
#include "vantordriver/device/KeyboardLink.h"
#include "vantordriver/keys/MacroEditing.h"
#include "vantordriver/keys/SlotMaps.h"
#include "vantordriver/layout/KeyboardLayout.h"
#include "vantordriver/lighting/GameLocks.h"
#include "vantordriver/shell/CustomLightPage.h"
#include "vantordriver/shell/LightPage.h"
#include "vantordriver/shell/OperationResult.h"
#include "vantordriver/store/ConfigDB.h"

#include <string>
#include <vector>

class ControllerView;
class DeviceList;
class LibraryContext;

// The configurator's state and the operations every front end drives the same way:
// which keyboard is present, the current model and profile, its profile store and
// layout, detection, hot-plug, polling and the firmware check, and applying, showing
// and resetting profiles.
class VantorController {
public:
    enum Timer : int {
        kPollTimer = 100, // battery and the keyboard's own profile changes
        kFirmwareTimer = 566, // one-shot after each arrival
    };
    // How a start treats the current profile: the window sends all of it to the
    // keyboard; a command line that attaches for one command only shows it.
    enum class StartMode { ApplyProfile, ShowProfile };

    static constexpr uint32_t kPollPeriodMs = 2000;
    static constexpr uint32_t kFirmwareDelayMs = 2000;
    static constexpr int kFirmwareThreshold = 900;
    // A Flashdesk carrying the H70 image (built with the suite).
    static constexpr const char* kFirmwareUpdater = "firmware/QT70-2.0-QF520-20230518";

    VantorController(DeviceList& devices, LibraryContext& library, ControllerView& view,
        std::string applicationFolder);
    ~VantorController();
    VantorController(const VantorController&) = delete;
    VantorController& operator=(const VantorController&) = delete;

    // Start-up: the model table, detection of a keyboard already present (silently),
    // the last model when none is, the model applied, the poll timer started.
    void Start(std::vector<ModelEntry> models, StartMode mode = StartMode::ApplyProfile);

    // Finds keyboards that came or went; with announce the view follows the model.
    void DetectDevices(bool announce);
    // A hot-plug event with the interface's name.
    void OnInterfaceArrival(const std::string& interfaceName);
    void OnInterfaceRemoval(const std::string& interfaceName);
    void OnTimer(int id);
    // The system woke from suspend, which may have left the keyboard without power for
    // a while: the current profile is sent to it again, once, unless the setting
    // ReapplyAfterResume turns this off. Nothing happens without a keyboard.
    void OnSystemResumed();

    // The whole program follows the current device type: title, current profile,
    // layout, user lights, then the profile applied (or shown, see StartMode).
    void ApplyDeviceType();
    // Profile 1 to 4 becomes current on the keyboard and on screen: the keyboard's
    // profile, key table, macros, light mode and game locks are sent again. Profile 5
    // (and anything outside 1 to 5) is not applied. A failure names the first part the
    // keyboard did not take, or the store's reason when it could not be read.
    OperationResult ApplyProfile(int profile);
    // The keyboard changed to this profile by itself: the view follows, nothing is sent.
    void ShowProfile(int profile);
    // How many profiles the model's profile menu offers: 4 on the QT60, 5 on the H70,
    // none on the models with a single profile.
    static int ProfilesOffered(int deviceType);
    // The profile menu's choice: made current and applied; profile 5 of the H70 is only
    // shown, with "This mode does not support editing". Refused (and "Please connect the
    // device!") without a keyboard, refused for a profile the menu does not offer.
    OperationResult ChooseProfile(int profile);
    // One game-lock switch of the current profile: stored, then all three pushed.
    OperationResult SetGameLock(GameLock lock, bool locked);
    // The Reset button: the model's stored configuration back to its defaults and the
    // result sent, then "Reset Successful!". Refused (and "Please connect the device!")
    // without a keyboard; a failure, without the success message, when the store or the
    // keyboard did not take it.
    OperationResult ResetConfiguration();
    // A key's assignment chosen in the key menu: stored for the current profile, shown on
    // the key and sent the family's way, then "Set Successful!". Refused (and "Please
    // connect the device!") without a keyboard, refused with nothing stored for a key the
    // keyboard's table has no place for (KeyTakesAssignment), and refused for an H70
    // macro the keyboard cannot hold; a failure, without the success message, when the
    // store or the keyboard did not take it.
    OperationResult AssignKey(int keyCode, const KeyAssignmentRecord& assignment);
    // The macro editor's Save: stored, the H70's macros uploaded, the macro list renewed.
    // Refused without a name; a failure when the store or the H70 did not take it.
    OperationResult SaveMacro(const MacroDraft& draft, int& macroId);
    // The macro list's delete button: the macro gone and the models that keep a macro
    // table sent the rest. Refused for a macro that does not exist.
    OperationResult DeleteMacro(int macroId);
    // One music frame from the colours the picture shows, to a QT60E or H70.
    DeviceOpStatus SendMusicFrame();

    int DeviceType() const { return m_deviceType; }
    int CurrentProfile() const { return m_currentProfile; }
    bool DevicePresent() const { return m_devicePresent; }
    bool Initialised() const { return m_initialised; }
    int BatteryLevel() const { return m_lastBattery; }
    // Long uploads set this so that the poll keeps out of their way.
    void SetPollBusy(bool busy) { m_pollBusy = busy; }
    bool PollBusy() const { return m_pollBusy; }
    ConfigDB& Store() { return m_store; }
    const std::vector<ModelEntry>& Models() const { return m_models; }
    DeviceList& Devices() { return m_devices; }
    LibraryContext& Library() { return m_library; }
    ControllerView& View() { return m_view; }
    const KeyboardLayout& Layout() const { return m_layout; }
    // The layout file is read from here instead of the application folder; takes effect
    // at the next load of the layout.
    void UseLayoutFolder(std::string folder) { m_layoutFolder = std::move(folder); }
    SlotMaps Slots() const { return { m_layout.KeySlots(), m_layout.LightSlots() }; }
    // The present keyboard as the device operations address it.
    KeyboardLink Link();
    LightPage& LightModes() { return m_lightPage; }
    CustomLightPage& CustomLight() { return m_customLight; }
    // The switches as the current profile last loaded or set them.
    const GameLocks& CurrentGameLocks() const { return m_gameLocks; }

private:
    void Arrive(ModelEntry& entry, int listIndex, bool announce);
    void Depart(ModelEntry& entry);
    const ModelEntry* EntryNamedIn(const std::string& interfaceName) const;
    void PollBattery();
    void PollActiveProfile();
    void CheckFirmware();
    void ShowBatteryLevel(int level);
    void LoadLayout();
    void ShowKeyMarks(int profile);
    void LoadGameLocks(int profile);
    OperationResult SendProfileKeys(int profile);
    void MakeFirstProfileCurrent();
    // The store's part of a reset, all of it or nothing.
    bool ResetStoredConfiguration();

    DeviceList& m_devices;
    LibraryContext& m_library;
    ControllerView& m_view;
    std::string m_applicationFolder;
    std::string m_layoutFolder { m_applicationFolder };
    std::vector<ModelEntry> m_models;
    ConfigDB m_store;
    KeyboardLayout m_layout;
    // The pages read the current device type, profile and presence declared below as
    // they change; nothing reads them before the controller is built.
    PageContext m_pageContext { m_store, m_view, m_layout, [this] { return Link(); }, m_deviceType, m_currentProfile,
        m_devicePresent };
    LightPage m_lightPage { m_pageContext };
    CustomLightPage m_customLight { m_pageContext, m_lightPage };
    GameLocks m_gameLocks;
    StartMode m_startMode = StartMode::ApplyProfile;
    int m_deviceType = 0;
    int m_currentProfile = 1;
    int m_deviceIndex = 0; // direct commands always address entry 0
    int m_lastBattery = 0;
    bool m_devicePresent = false;
    bool m_initialised = false;
    bool m_pollBusy = false;
};

#pragma once

#include "vantordriver/device/ModelTable.h"
#include "vantordriver/store/ConfigDB.h"

#include <string>
#include <vector>

class ControllerView;
class DeviceList;
class LibraryContext;

// The configurator's state and the operations every front end drives the same way:
// which keyboard is present, the current model and profile, its profile store, and
// detection, hot-plug, polling and the firmware check.
class VantorController {
public:
    enum Timer : int {
        kPollTimer = 100, // battery and the keyboard's own profile changes
        kFirmwareTimer = 566, // one-shot after each arrival
    };
    static constexpr uint32_t kPollPeriodMs = 2000;
    static constexpr uint32_t kFirmwareDelayMs = 2000;
    static constexpr int kFirmwareThreshold = 900;
    static constexpr const char* kFirmwareUpdater = "firmware/QT70-2.0-QF520-20230518.exe";

    VantorController(DeviceList& devices, LibraryContext& library, ControllerView& view,
        std::string applicationFolder);
    ~VantorController();
    VantorController(const VantorController&) = delete;
    VantorController& operator=(const VantorController&) = delete;

    // Start-up: the model table, detection of a keyboard already present (silently),
    // the last model when none is, the model applied, the poll timer started.
    void Start(std::vector<ModelEntry> models);

    // Finds keyboards that came or went; with announce the view follows the model.
    void DetectDevices(bool announce);
    // A hot-plug event with the interface's name.
    void OnInterfaceArrival(const std::string& interfaceName);
    void OnInterfaceRemoval(const std::string& interfaceName);
    void OnTimer(int id);

    // The whole program follows the current device type.
    void ApplyDeviceType();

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

private:
    void Arrive(ModelEntry& entry, int listIndex, bool announce);
    void Depart(ModelEntry& entry);
    const ModelEntry* EntryNamedIn(const std::string& interfaceName) const;
    void PollBattery();
    void PollActiveProfile();
    void CheckFirmware();
    void ShowBatteryLevel(int level);

    DeviceList& m_devices;
    LibraryContext& m_library;
    ControllerView& m_view;
    std::string m_applicationFolder;
    std::vector<ModelEntry> m_models;
    ConfigDB m_store;
    int m_deviceType = 0;
    int m_currentProfile = 1;
    int m_deviceIndex = 0; // direct commands always address entry 0
    int m_lastBattery = 0;
    bool m_devicePresent = false;
    bool m_initialised = false;
    bool m_pollBusy = false;
};

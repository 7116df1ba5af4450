/*
 * Tracks which known keyboard is plugged in and keeps the model, profile store, layout and pages
 * in step with it. Start registers the model table, detects silently and applies a device type.
 * Hot-plug events go through DetectDevices to Arrive or Depart for each model entry, which switch
 * the store and the m_deviceType and m_devicePresent fields that the pages read through
 * PageContext. A repeating timer drives either the H70's profile poll or the battery poll. A
 * one-shot timer after each arrival runs the firmware check, which may start an updater and end
 * the program.
 */
#include "vantordriver/shell/VantorController.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/ShellOpen.h"
#include "platform/core/Text.h"
#include "platform/hid/HidDevice.h"
#include "vantordriver/device/DeviceList.h"
#include "vantordriver/device/DeviceTypes.h"
#include "vantordriver/device/LibraryContext.h"
#include "vantordriver/shell/ControllerView.h"
#include "vantordriver/shell/ProgramSettings.h"
#include "vantordriver/shell/Texts.h"
#include "vantordriver/store/DataFolder.h"

#include <array>
#include <cstdio>

namespace {

constexpr uint32_t kConnectedColour = 0xFF00BA00;
constexpr uint32_t kDisconnectedColour = 0xFF646464;
constexpr const char* kConnectedImage = "sysbtn_usb.png";
constexpr const char* kDisconnectedImage = "sysbtn_usb_none.png";
constexpr int kTextConnected = 500;
constexpr int kTextDisconnected = 501;
constexpr int kTextFirstProfile = 31;
constexpr int kToastWidth = 260;
// Used only when neither a present keyboard nor the stored DevType gives a type.
constexpr int kDefaultDeviceType = DeviceType::kQt80;
constexpr int kProfiles = 5;
// The config table byte holding the keyboard's active profile, counted from 0.
constexpr size_t kActiveProfileByte = 30;
constexpr uint32_t kLibraryFeatureLength = 520;

// Profiles count from 1, so profile 3 takes text id 33.
std::string ProfileTitle(int profile) { return GetText(kTextFirstProfile + profile - 1); }

std::string HexId(uint16_t id)
{
    char text[8];
    // Four upper-case hex digits, zero-padded: 0x1A2 becomes "01A2", to match the upper-cased
    // interface name.
    std::snprintf(text, sizeof text, "%04X", id);
    return text;
}

} // namespace

VantorController::VantorController(DeviceList& devices, LibraryContext& library, ControllerView& view,
    std::string applicationFolder)
    : m_devices(devices)
    , m_library(library)
    , m_view(view)
    , m_applicationFolder(std::move(applicationFolder))
{
}

VantorController::~VantorController()
{
    if (m_store.IsStoreOpen())
        m_store.CloseStore();
}

void VantorController::Start(std::vector<ModelEntry> models, StartMode mode)
{
    m_startMode = mode;
    m_models = std::move(models);
    for (const ModelEntry& entry : m_models)
        m_devices.RegisterKnownDevice({ entry.vendorId, entry.productId, entry.deviceType, entry.interfacePattern });
    // Without announce, Arrive does not apply the type; Start applies it once below. With
    // m_initialised still false, no toast is shown.
    DetectDevices(false);
    // The keyboard found decides; the last model seen only stands in without one. The
    // setting cannot be relied on for this: it is not written where the settings
    // cannot be stored, and then another family's commands would go to the keyboard.
    if (!m_devicePresent)
        m_deviceType = ProgramSettings::ReadDevType();
    // A missing or unparseable DevType reads as 0.
    if (m_deviceType == 0)
        m_deviceType = kDefaultDeviceType;
    ApplyDeviceType();
    m_view.SetTimer(kPollTimer, kPollPeriodMs);
    // Set last, so arrivals during Start show no toast.
    m_initialised = true;
}

void VantorController::DetectDevices(bool announce)
{
    m_devices.CloseDevices();
    m_devices.ScanDevices();
    for (ModelEntry& entry : m_models) {
        const int index = m_devices.FindDevice(entry.vendorId, entry.productId);
        // An absent keyboard counts as departed only if it was connected and is the current type.
        // A present one arrives only if it was not already connected, so a keyboard that stays
        // plugged in causes nothing.
        if (index < 0 && entry.connected && entry.deviceType == m_deviceType)
            Depart(entry);
        else if (index >= 0 && !entry.connected)
            Arrive(entry, index, announce);
        // -1 when the keyboard is absent from this scan.
        entry.listIndex = index;
    }
}

void VantorController::Arrive(ModelEntry& entry, int listIndex, bool announce)
{
    entry.connected = true;
    entry.listIndex = listIndex;
    // If several models arrive in one scan, the last entry's type wins.
    m_deviceType = entry.deviceType;
    m_devicePresent = true;
    m_view.ShowModelLabel(entry.name, kConnectedColour);
    m_view.SetConnectionImage(kConnectedImage);

    // A store of another model may still be open; the new model gets its own.
    if (m_store.IsStoreOpen())
        m_store.CloseStore();
    if (const DeviceTypeInfo* info = FindDeviceType(entry.deviceType)) {
        // The store is named by the type's storeWord. A failure is only logged and the store stays
        // closed.
        if (!m_store.OpenStore(DataFolder(), std::string(info->storeWord)))
            Platform::Log(Platform::LogLevel::Warning, "controller", "cannot open the profile store of %s",
                entry.name.c_str());
    }
    if (IsLibraryDriven(entry.deviceType))
        m_library.OpenDetectedKeyboard(entry.vendorId, entry.productId, nullptr);

    // Written on every arrival, so a later start without a keyboard falls back to this model.
    ProgramSettings::WriteDevType(entry.deviceType);
    if (announce) {
        // Only announced arrivals apply the type here; Start does it itself.
        ApplyDeviceType();
        if (m_startMode == StartMode::ApplyProfile)
            Platform::Log(Platform::LogLevel::Info, "controller", "%s plugged in: profile %d sent to it again",
                entry.name.c_str(), m_currentProfile);
    }
    if (m_initialised)
        m_view.ShowToast(kTextConnected, kToastWidth);
    // OnTimer kills this timer before the check runs, so the check runs once per arrival.
    m_view.SetTimer(kFirmwareTimer, kFirmwareDelayMs);
}

void VantorController::Depart(ModelEntry& entry)
{
    entry.connected = false;
    m_devicePresent = false;
    m_view.ShowModelLabel(entry.name, kDisconnectedColour);
    m_view.SetConnectionImage(kDisconnectedImage);
    if (m_store.IsStoreOpen())
        m_store.CloseStore();
    if (m_initialised)
        m_view.ShowToast(kTextDisconnected, kToastWidth);
    m_deviceType = 0;
}

const ModelEntry* VantorController::EntryNamedIn(const std::string& interfaceName) const
{
    // The first entry whose vendor and product ids both appear somewhere in the name wins.
    const std::string upper = Platform::ToUpperAscii(interfaceName);
    for (const ModelEntry& entry : m_models)
        if (upper.find(HexId(entry.vendorId)) != std::string::npos && upper.find(HexId(entry.productId)) != std::string::npos)
            return &entry;
    return nullptr;
}

void VantorController::OnInterfaceArrival(const std::string& interfaceName)
{
    const ModelEntry* entry = EntryNamedIn(interfaceName);
    if (!entry)
        return;
    Platform::Hid::HidDevice interface;
    // An interface that cannot be opened is ignored.
    if (interface.Open(interfaceName) != Platform::Hid::HidStatus::Ok)
        return;
    // A keyboard driven through the device library announces itself with its
    // 520-byte command interface. Models the user added for the direct families have
    // no such interface; their command interface is the one with their pattern.
    const bool commandInterface = IsLibraryDriven(entry->deviceType)
        ? interface.Info().featureReportLength == kLibraryFeatureLength
        : interfaceName.find(entry->interfacePattern) != std::string::npos;
    // Closed before DetectDevices, which closes and rescans every device itself.
    interface.Close();
    if (commandInterface)
        DetectDevices(true);
}

void VantorController::OnInterfaceRemoval(const std::string& interfaceName)
{
    // Only removal of a matching interface whose name contains MI_00 triggers a rescan; removals
    // of the other interfaces are ignored.
    if (EntryNamedIn(interfaceName) && Platform::ToUpperAscii(interfaceName).find("MI_00") != std::string::npos)
        DetectDevices(true);
}

void VantorController::OnSystemResumed()
{
    if (!m_devicePresent || !ProgramSettings::ReadReapplyAfterResume())
        return;
    const OperationResult result = ApplyProfile(m_currentProfile);
    // The failure's message is appended only when the result failed; otherwise it is empty.
    Platform::Log(result ? Platform::LogLevel::Info : Platform::LogLevel::Warning, "controller",
        "system resumed: profile %d sent to the keyboard again%s%s", m_currentProfile, result ? "" : ": ",
        result.Message().c_str());
}

void VantorController::OnTimer(int id)
{
    switch (id) {
    case kPollTimer:
        // The tick is skipped while an upload runs, but the timer keeps running.
        if (m_pollBusy)
            return;
        if (m_deviceType == DeviceType::kH70)
            PollActiveProfile();
        else
            PollBattery();
        return;
    case kFirmwareTimer:
        m_view.KillTimer(kFirmwareTimer);
        CheckFirmware();
        return;
    default:
        return;
    }
}

void VantorController::ShowBatteryLevel(int level)
{
    m_lastBattery = level;
    m_view.ShowBattery(std::to_string(level) + "%");
}

void VantorController::PollBattery()
{
    std::array<uint8_t, DeviceList::kPacketSize> packet {};
    if (m_deviceType == DeviceType::kQt70) {
        packet[0] = 0x04;
        packet[1] = 0xF6;
        if (!m_devices.FeatureQuery(packet))
            return;
        // A level above 100 is ignored, and an unchanged level is not redrawn.
        const int level = packet[4];
        if (level <= 100 && level != m_lastBattery)
            ShowBatteryLevel(level);
    } else if (m_deviceType == DeviceType::kQt80 || m_deviceType == DeviceType::kQt80Receiver) {
        packet[0] = 0x04;
        packet[3] = 0x1A;
        packet[4] = 0x06;
        if (m_devices.OutputExchange0(packet) <= 0)
            return;
        const int level = packet[8];
        // Unlike the QT70 branch, this one also rejects a level of 0.
        if (level >= 1 && level <= 100 && level != m_lastBattery)
            ShowBatteryLevel(level);
    }
}

void VantorController::PollActiveProfile()
{
    // No read happens while the window is hidden or minimised.
    if (!m_view.IsVisibleAndNotMinimised())
        return;
    std::array<uint8_t, LibraryContext::kConfigTableSize> table {};
    if (m_library.ReadCfg(table) != LibraryContext::kCallDone)
        return;
    const int index = table[kActiveProfileByte];
    // With profile 3 current, byte 2 changes nothing and byte 0 makes profile 1 current. Values of
    // 5 and above are ignored.
    if (index >= kProfiles || index == m_currentProfile - 1)
        return;
    m_currentProfile = index + 1;
    ProgramSettings::WriteCurrentProfile(m_deviceType, m_currentProfile);
    m_view.SetProfileTitle(ProfileTitle(m_currentProfile));
    // Shown, not applied: the keyboard made the change itself.
    ShowProfile(m_currentProfile);
}

void VantorController::CheckFirmware()
{
    const DeviceEntry* entry = m_devices.Entry(m_deviceIndex);
    if (!entry || entry->release == 0)
        return;
    char version[8];
    // The release is printed in hex digits: 0x0912 gives "912", which reads 912, at or above the
    // threshold, so no update runs.
    std::snprintf(version, sizeof version, "%x", entry->release);
    // Only the leading decimal digits count: 0x08A0 reads "8a0", which is 8.
    if (Platform::ParseLenientInt(version) >= kFirmwareThreshold)
        return;
    const std::string updater = Platform::JoinPath(m_applicationFolder, kFirmwareUpdater);
    if (!Platform::PathExists(updater))
        return;
    // End only when the updater really started; otherwise the user would be left
    // with neither program.
    if (Platform::ShellOpen(updater))
        m_view.EndProgram(0);
}

void VantorController::ApplyDeviceType()
{
    if (const DeviceTypeInfo* info = FindDeviceType(m_deviceType))
        m_view.SetModelTitle(std::string(info->title));

    if (m_deviceType == DeviceType::kH70 && m_library.IsReady()) {
        std::array<uint8_t, LibraryContext::kConfigTableSize> table {};
        // When the library read succeeds, the keyboard's own active profile replaces the stored
        // one before it is read below.
        if (m_library.ReadCfg(table) == LibraryContext::kCallDone && table[kActiveProfileByte] < kProfiles)
            ProgramSettings::WriteCurrentProfile(m_deviceType, table[kActiveProfileByte] + 1);
    }

    int profile = ProgramSettings::ReadCurrentProfile(m_deviceType);
    // A missing value reads as 0, so both a missing and an out-of-range profile become profile 1
    // and are written back.
    if (profile < 1 || profile > kProfiles) {
        profile = 1;
        ProgramSettings::WriteCurrentProfile(m_deviceType, profile);
    }
    m_currentProfile = profile;
    if (m_deviceType == DeviceType::kQt60 || m_deviceType == DeviceType::kH70)
        m_view.SetProfileTitle(ProfileTitle(profile));
    m_view.ModelApplied(m_deviceType, profile);
    LoadLayout();
    m_customLight.LoadUserLights();

    // For type 0, the layout and user lights still load, but no profile is applied or shown.
    if (m_deviceType == 0)
        return;
    // The mode given to Start also decides how every announced arrival treats the profile.
    if (m_startMode == StartMode::ApplyProfile)
        ApplyProfile(m_currentProfile);
    else
        ShowProfile(m_currentProfile);
}

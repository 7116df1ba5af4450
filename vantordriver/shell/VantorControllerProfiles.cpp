// The controller's profile operations: applying a profile to the keyboard and the
// window, showing one the keyboard chose itself, the profile menu, the game locks and
// the music frames, and the layout they all rely on.

#include "vantordriver/shell/VantorController.h"

#include "vantordriver/device/DeviceList.h"
#include "vantordriver/device/LibraryContext.h"
#include "vantordriver/device/DeviceTypes.h"
#include "vantordriver/keys/KeyOperations.h"
#include "vantordriver/lighting/GameLockOperations.h"
#include "vantordriver/lighting/MusicOperations.h"
#include "vantordriver/shell/ControllerView.h"
#include "vantordriver/shell/ProgramSettings.h"
#include "vantordriver/shell/Texts.h"

namespace {

constexpr int kLastAppliedProfile = 4;
constexpr int kProfiles = 5;
constexpr int kTextFirstProfile = 31;
constexpr int kTextReadOnlyProfile = 40;
constexpr int kTextConnectDevice = 502;
constexpr int kToastWidth = 260;

bool TakesGameLocks(int deviceType) { return deviceType == DeviceType::kQt60E || deviceType == DeviceType::kH70; }

} // namespace

// Builds a fresh KeyboardLink on every call from the current device type, list, library and index.
// The callback writes m_pollBusy through the captured this, so a link must not outlive the
// controller.
KeyboardLink VantorController::Link()
{
    return KeyboardLink { m_deviceType, m_devices, m_library, m_deviceIndex, [this](bool busy) { m_pollBusy = busy; } };
}

// The view's keyboard picture is set on the custom-light keys before the layout loads into those
// same keys for the current device type and profile.
void VantorController::LoadLayout()
{
    m_customLight.Keys().SetPicture(m_view.KeyboardPicture());
    m_layout.LoadLayout({ m_deviceType, m_currentProfile, m_layoutFolder }, m_customLight.Keys(), m_store);
}

// Only assignments with a nonzero macroType get a mark. A key returned to its default has no row,
// so it simply drops out of the list passed to the view.
void VantorController::ShowKeyMarks(int profile)
{
    std::vector<KeyAssignmentRecord> assignments;
    m_store.ListKeyAssignments(profile, assignments);
    std::vector<KeyMark> marks;
    for (const KeyAssignmentRecord& assignment : assignments)
        if (assignment.macroType != 0)
            marks.push_back({ assignment.keyCode, assignment.macroDesc });
    m_view.KeyMarksShown(marks);
}

// The result is cached in m_gameLocks, which SetGameLock edits and PushGameLocks sends.
void VantorController::LoadGameLocks(int profile)
{
    m_gameLocks = ::LoadGameLocks(m_store, profile);
    m_view.GameLocksShown(m_gameLocks);
}

// The keyboard's own profile first, so that the tables land in it; then the key table
// and the macros each family takes when a profile is applied.
OperationResult VantorController::SendProfileKeys(int profile)
{
    const KeyboardLink link = Link();
    OperationResult result;
    // Order per family, traced: H70 switches, uploads the key table, shows marks, then uploads
    // macros. Qt60 only switches and shows marks. Qt80 shows marks, then uploads the key table.
    // Qt60E and any other type upload the key table, show marks, then upload macros.
    if (m_deviceType == DeviceType::kQt60 || m_deviceType == DeviceType::kH70)
        result.And(OperationResult::FromDevice(SwitchKeyboardProfile(link, profile), "the profile switch"));
    const bool qt80 = m_deviceType == DeviceType::kQt80 || m_deviceType == DeviceType::kQt80Receiver;
    if (!qt80 && m_deviceType != DeviceType::kQt60)
        result.And(OperationResult::FromDevice(UploadKeyTable(link, m_store, profile, Slots()), "the key table"));
    ShowKeyMarks(profile);
    if (qt80) // its macros travel with it
        result.And(OperationResult::FromDevice(UploadKeyTable(link, m_store, profile, Slots()), "the key table"));
    else if (m_deviceType != DeviceType::kQt60)
        result.And(OperationResult::FromDevice(UploadMacros(link, m_store, profile), "the macros"));
    return result;
}

OperationResult VantorController::ApplyProfile(int profile)
{
    // Anything outside 1 to 4 returns an empty result and does nothing, profile 5 included.
    if (profile < 1 || profile > kLastAppliedProfile)
        return {};
    // A snapshot of the failure count, so FromStore reports only the store failures raised while
    // this profile is applied.
    const uint64_t storeFailures = m_store.FailureCount();
    OperationResult sent;
    if (m_devicePresent)
        sent = SendProfileKeys(profile);
    else
        ShowKeyMarks(profile);
    // The light mode is loaded even without a keyboard. Its status counts only when one is
    // present.
    const DeviceOpStatus mode = m_lightPage.LoadProfileMode(profile);
    if (m_devicePresent)
        sent.And(OperationResult::FromDevice(mode, "the light mode"));
    // Game locks are reloaded, and pushed when a keyboard is present, only for Qt60E and H70.
    if (TakesGameLocks(m_deviceType)) {
        LoadGameLocks(profile);
        if (m_devicePresent)
            sent.And(OperationResult::FromDevice(PushGameLocks(Link(), m_gameLocks), "the game locks"));
        m_customLight.Refresh();
    }
    // What was sent came from the store: when it could not be read, that is the cause.
    return OperationResult::FromStore(m_store, storeFailures).And(sent);
}

// Marks and game locks come from m_currentProfile, while the light mode and the view's profile
// come from the argument. Only the H70 reloads game locks here.
void VantorController::ShowProfile(int profile)
{
    ShowKeyMarks(m_currentProfile);
    m_lightPage.ShowProfileMode(profile);
    if (m_deviceType == DeviceType::kH70) {
        LoadGameLocks(m_currentProfile);
        m_customLight.Refresh();
    }
    m_view.ProfileShown(profile);
}

// Qt60 offers 4 profiles and H70 offers 5. Every other type gets 0, so ChooseProfile refuses any
// profile number on it.
int VantorController::ProfilesOffered(int deviceType)
{
    switch (deviceType) {
    case DeviceType::kQt60:
        return kLastAppliedProfile;
    case DeviceType::kH70:
        return kProfiles;
    default:
        return 0;
    }
}

OperationResult VantorController::ChooseProfile(int profile)
{
    if (!m_devicePresent) {
        m_view.ShowToast(kTextConnectDevice, kToastWidth);
        return OperationResult::Refused(GetText(kTextConnectDevice));
    }
    if (profile < 1 || profile > ProfilesOffered(m_deviceType))
        return OperationResult::Refused("this keyboard has no profile " + std::to_string(profile));
    // The profile and its setting are written before applying, so they stay chosen even when
    // ApplyProfile reports a failure.
    m_currentProfile = profile;
    ProgramSettings::WriteCurrentProfile(m_deviceType, profile);
    // Text ids follow the profile number: profile 3 takes text 33.
    m_view.SetProfileTitle(GetText(kTextFirstProfile + profile - 1));
    OperationResult result = ApplyProfile(profile);
    // For profile 5, ApplyProfile has already returned at once without sending anything; only this
    // toast follows.
    if (profile == kProfiles)
        m_view.ShowToast(kTextReadOnlyProfile, kToastWidth);
    return result;
}

OperationResult VantorController::SetGameLock(GameLock lock, bool locked)
{
    // The cached set changes first, so the pushed set carries the new lock whether or not the
    // store took it.
    m_gameLocks[lock] = locked;
    const uint64_t storeFailures = m_store.FailureCount();
    StoreGameLock(m_store, m_currentProfile, lock, locked);
    OperationResult result = OperationResult::FromStore(m_store, storeFailures);
    if (m_devicePresent)
        result.And(OperationResult::FromDevice(PushGameLocks(Link(), m_gameLocks), "the game locks"));
    return result;
}

DeviceOpStatus VantorController::SendMusicFrame()
{
    if (!m_devicePresent)
        return DeviceOpStatus::NoKeyboard;
    // Sends the custom light's current key colours, placed by the layout's light slots.
    return ::SendMusicFrame(Link(), m_customLight.Keys().Colours(), m_layout.LightSlots());
}

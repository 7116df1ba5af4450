// The Reset button: what it returns to its defaults differs by model. The QT60 and
// the H70 reset all five profiles, the other models the one profile they have.

#include "vantordriver/shell/VantorController.h"

#include "vantordriver/device/DeviceList.h"
#include "vantordriver/device/LibraryContext.h"
#include "vantordriver/device/DeviceTypes.h"
#include "vantordriver/keys/Qt60KeyOperations.h"
#include "vantordriver/lighting/LightOperations.h"
#include "vantordriver/shell/ControllerView.h"
#include "vantordriver/shell/ProgramSettings.h"
#include "vantordriver/shell/Texts.h"

namespace {

constexpr int kProfiles = 5;
constexpr int kTextFirstProfile = 31;
constexpr int kTextConnectDevice = 502;
constexpr int kTextResetDone = 503;
constexpr int kToastWidth = 260;
constexpr const char* kResetLightMode = "1";
constexpr const char* kH70ResetLightMode = "11";

// Writes the same light mode into profiles 1 to 5 of the store; nothing is sent to the keyboard
// here.
void SetLightModeOfEveryProfile(ConfigDB& store, const char* mode)
{
    for (int profile = 1; profile <= kProfiles; ++profile)
        store.SetConfig(profile, "lightmode", mode);
}

} // namespace

// Profile 1 becomes current in memory, in the saved program settings and in the title, so the
// ApplyProfile at the end of the reset works on it.
void VantorController::MakeFirstProfileCurrent()
{
    m_currentProfile = 1;
    ProgramSettings::WriteCurrentProfile(m_deviceType, m_currentProfile);
    m_view.SetProfileTitle(GetText(kTextFirstProfile));
}

bool VantorController::ResetConfiguration()
{
    // Without a keyboard the reset is refused before the picture or the store is touched.
    if (!m_devicePresent) {
        m_view.ShowToast(kTextConnectDevice, kToastWidth);
        return false;
    }
    // The on-screen picture goes dark for every model, whichever branch follows.
    m_customLight.ClearPicture();
    switch (m_deviceType) {
    case DeviceType::kQt60:
        // The QT60 is reset on the keyboard itself before its stored assignments, colours and
        // light modes are cleared.
        ResetQt60Keyboard(m_devices, m_deviceIndex, m_store);
        m_store.ClearAllAssignmentsAndColors();
        SetLightModeOfEveryProfile(m_store, kResetLightMode);
        MakeFirstProfileCurrent();
        break;
    case DeviceType::kH70:
        // The H70's macros are cleared in each of the five profiles, and its custom slots are
        // emptied through the library.
        for (int profile = 1; profile <= kProfiles; ++profile)
            m_store.ClearProfileMacros(profile);
        SetLightModeOfEveryProfile(m_store, kH70ResetLightMode);
        ClearH70CustomSlots(m_library);
        MakeFirstProfileCurrent();
        break;
    default:
        // These models have no profile choice: their current profile is 1.
        m_store.ClearProfileMacros(m_currentProfile);
        m_store.SetConfig(1, "lightmode", kResetLightMode);
        break;
    }
    // After every branch the macro list reloads, and the current profile is applied once the store
    // holds the reset values.
    m_view.MacroListChanged();
    ApplyProfile(m_currentProfile);
    m_view.ShowToast(kTextResetDone, kToastWidth);
    return true;
}

#include "vantordriver/keys/KeyOperations.h"

#include "vantordriver/keys/H70KeyOperations.h"
#include "vantordriver/keys/KeyFamily.h"
#include "vantordriver/keys/Qt60KeyOperations.h"
#include "vantordriver/keys/Qt70KeyOperations.h"
#include "vantordriver/keys/Qt80KeyOperations.h"

#include <optional>

namespace {

Qt70Model Qt70ModelOf(int deviceType) { return deviceType == DeviceType::kQt60E ? Qt70Model::Qt60E : Qt70Model::Qt70; }

Qt80Link Qt80LinkOf(int deviceType)
{
    return deviceType == DeviceType::kQt80Receiver ? Qt80Link::Receiver : Qt80Link::Cable;
}

} // namespace

DeviceOpStatus UploadKeyTable(const KeyboardLink& link, ConfigDB& store, int profile, const SlotMaps& maps)
{
    const std::optional<KeyFamily> family = KeyFamilyOfDeviceType(link.deviceType);
    if (!family)
        return DeviceOpStatus::NotApplicable;
    switch (*family) {
    case KeyFamily::Qt70:
        return UploadQt70KeyTable(
            link.devices, link.deviceIndex, Qt70ModelOf(link.deviceType), store, profile, maps.keySlots);
    case KeyFamily::Qt80:
        return UploadQt80KeyTable(link.devices, link.deviceIndex, Qt80LinkOf(link.deviceType), store, profile,
            maps.keySlots, link.setBusy);
    case KeyFamily::H70:
        return UploadH70KeyTable(link.library, store, profile, maps);
    case KeyFamily::Qt60:
        break;
    }
    return DeviceOpStatus::NotApplicable;
}

DeviceOpStatus SendKeyAssignment(
    const KeyboardLink& link, ConfigDB& store, int profile, const SlotMaps& maps, int keyCode)
{
    if (link.deviceType == DeviceType::kQt60)
        return SendQt60KeyAssignment(link.devices, link.deviceIndex, store, profile, keyCode);
    return UploadKeyTable(link, store, profile, maps);
}

DeviceOpStatus UploadMacros(const KeyboardLink& link, ConfigDB& store, int profile)
{
    const std::optional<KeyFamily> family = KeyFamilyOfDeviceType(link.deviceType);
    if (!family)
        return DeviceOpStatus::NotApplicable;
    switch (*family) {
    case KeyFamily::Qt70:
        return UploadQt70MacroArea(link.devices, link.deviceIndex, store);
    case KeyFamily::H70:
        return UploadH70Macros(link.library, store, profile);
    case KeyFamily::Qt60:
    case KeyFamily::Qt80:
        break;
    }
    return DeviceOpStatus::NotApplicable;
}

DeviceOpStatus SwitchKeyboardProfile(const KeyboardLink& link, int profile)
{
    if (link.deviceType == DeviceType::kQt60)
        return SelectQt60Profile(link.devices, link.deviceIndex, profile);
    if (link.deviceType == DeviceType::kH70)
        return SwitchH70Profile(link.library, profile);
    return DeviceOpStatus::NotApplicable;
}

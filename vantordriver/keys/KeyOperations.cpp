/*
 * Routes each key, macro and profile operation to the upload of the keyboard's model, as chosen by
 * the link's device type. UploadKeyTable picks the model through FindDeviceType and its family.
 * KeyTakesAssignment and UploadMacros use FamilyOfDeviceType, and the QT60 and H70 special cases
 * compare the device type directly. A type without a family, or a family without such an
 * operation, gives NotApplicable (false for KeyTakesAssignment) instead of an error.
 */
#include "vantordriver/keys/KeyOperations.h"

#include "vantordriver/keys/H70KeyOperations.h"
#include "vantordriver/device/DeviceTypes.h"
#include "vantordriver/keys/Qt60KeyOperations.h"
#include "vantordriver/keys/Qt70KeyOperations.h"
#include "vantordriver/keys/Qt80KeyOperations.h"

#include <optional>

DeviceOpStatus UploadKeyTable(const KeyboardLink& link, ConfigDB& store, int profile, const SlotMaps& maps)
{
    // An unknown device type has no model, so nothing is sent.
    const DeviceTypeInfo* model = FindDeviceType(link.deviceType);
    if (!model)
        return DeviceOpStatus::NotApplicable;
    switch (model->family) {
    case DeviceFamily::Qt70:
        // The model entry tells the QT70 and QT60E apart for the table format; only the key-slot
        // map is passed.
        return UploadQt70KeyTable(link.devices, link.deviceIndex, model->qt70Model, store, profile, maps.keySlots);
    case DeviceFamily::Qt80:
        // The QT80 upload alone also receives the link's busy callback.
        return UploadQt80KeyTable(
            link.devices, link.deviceIndex, model->qt80Link, store, profile, maps.keySlots, link.setBusy);
    case DeviceFamily::H70:
        // The H70 needs both maps: its default table comes from the key slots, its assignments go
        // to the LED slots.
        return UploadH70KeyTable(link.library, store, profile, maps);
    case DeviceFamily::Qt60:
        // The QT60 has no whole table and falls through to NotApplicable; its keys go one by one
        // through SendKeyAssignment.
        break;
    }
    return DeviceOpStatus::NotApplicable;
}

// Unknown types take nothing. The table families need the key in their slot map, the H70 in the
// LED map. For example, a QT80 key code absent from keySlots gives false.
bool KeyTakesAssignment(int deviceType, const SlotMaps& maps, int keyCode)
{
    const std::optional<DeviceFamily> family = FamilyOfDeviceType(deviceType);
    if (!family)
        return false;
    switch (*family) {
    case DeviceFamily::Qt70:
    case DeviceFamily::Qt80:
        return maps.keySlots.contains(keyCode);
    case DeviceFamily::H70:
        return maps.lightSlots.contains(keyCode);
    case DeviceFamily::Qt60:
        break;
    }
    // Reached for the QT60, which takes any key code since it addresses keys by its own number.
    return true;
}

DeviceOpStatus SendKeyAssignment(
    const KeyboardLink& link, ConfigDB& store, int profile, const SlotMaps& maps, int keyCode)
{
    // Every other type, unknown ones included, goes to UploadKeyTable, which returns NotApplicable
    // for a type without a model.
    if (link.deviceType == DeviceType::kQt60)
        return SendQt60KeyAssignment(link.devices, link.deviceIndex, store, profile, keyCode);
    return UploadKeyTable(link, store, profile, maps);
}

DeviceOpStatus UploadMacros(const KeyboardLink& link, ConfigDB& store, int profile)
{
    const std::optional<DeviceFamily> family = FamilyOfDeviceType(link.deviceType);
    if (!family)
        return DeviceOpStatus::NotApplicable;
    switch (*family) {
    case DeviceFamily::Qt70:
        // The QT70/QT60E macro area is not per profile, so the profile is not passed; the H70
        // upload takes it.
        return UploadQt70MacroArea(link.devices, link.deviceIndex, store);
    case DeviceFamily::H70:
        return UploadH70Macros(link.library, store, profile);
    // QT60 and QT80 macros travel with their key commands, so nothing is sent here.
    case DeviceFamily::Qt60:
    case DeviceFamily::Qt80:
        break;
    }
    return DeviceOpStatus::NotApplicable;
}

DeviceOpStatus SwitchKeyboardProfile(const KeyboardLink& link, int profile)
{
    // Only the QT60 and the H70 have profiles of their own on the keyboard.
    if (link.deviceType == DeviceType::kQt60)
        return SelectQt60Profile(link.devices, link.deviceIndex, profile);
    if (link.deviceType == DeviceType::kH70)
        return SwitchH70Profile(link.library, profile);
    return DeviceOpStatus::NotApplicable;
}

/*
 * Builds the list of keyboards the configurator looks for: the built-in H70 entry from the device
 * type table, entries the user writes in the Models settings key, and emulated keyboards for demo
 * mode. User values are split on commas and checked field by field. A line that fails any check is
 * logged and left out, and the H70 entry always comes first. Each numeric field must be read
 * whole, and the device type must be one the type table knows.
 */
#include "vantordriver/device/ModelTable.h"

#include "platform/hid/DemoKeyboardIds.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/core/SettingsStore.h"
#include "vantordriver/device/DeviceTypes.h"

#include <charconv>
#include <sstream>

namespace {

constexpr const char* kModelsKey = "Models";

bool ParseHexId(const std::string& text, uint16_t& id)
{
    unsigned value = 0;
    // Base 16 with no prefix: "258A" gives 0x258A, while "0x258A" stops after the 0 and fails the
    // end check below.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // Values above 0xFFFF are refused rather than cut to 16 bits.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || value > 0xFFFF)
        return false;
    id = static_cast<uint16_t>(value);
    return true;
}

} // namespace

ModelEntry H70ModelEntry()
{
    // Dereferenced without a check, since kDeviceTypes holds an H70 row.
    const DeviceTypeInfo& h70 = *FindDeviceType(DeviceType::kH70);
    return { std::string(h70.title), h70.type, h70.usb.vendorId, h70.usb.productId,
        std::string(h70.usb.interfacePattern) };
}

std::vector<ModelEntry> DemoModelEntries(const std::string& deviceTypes)
{
    std::vector<ModelEntry> entries;
    std::istringstream list(deviceTypes);
    // Each item is parsed leniently. An item naming no known type, or a type with no demo product
    // id, is skipped.
    for (std::string item; std::getline(list, item, ',');) {
        const DeviceTypeInfo* info = FindDeviceType(Platform::ParseLenientInt(item));
        const std::optional<uint16_t> productId = info ? DemoKeyboard::ProductIdOf(info->type) : std::nullopt;
        if (!productId)
            continue;
        entries.push_back({ std::string(info->title), info->type, DemoKeyboard::kDirectVendorId, *productId,
            DemoKeyboard::kCommandInterfacePattern });
    }
    return entries;
}

bool ParseModelEntry(const std::string& name, const std::string& value, ModelEntry& entry)
{
    std::vector<std::string> fields;
    std::istringstream list(value);
    // getline yields no field after a trailing comma, so "201,258A,00C4," gives three fields and
    // fails the count check.
    for (std::string field; std::getline(list, field, ',');)
        fields.push_back(field);
    // Needs a name and exactly four fields with a non-empty pattern, e.g. "201,258A,00C4,mi_00".
    if (name.empty() || fields.size() != 4 || fields[3].empty())
        return false;
    int type = 0;
    const auto [end, error] = std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), type);
    // The type must be read whole as decimal and name a known device type.
    if (error != std::errc() || end != fields[0].data() + fields[0].size() || !FindDeviceType(type))
        return false;
    ModelEntry parsed { name, type, 0, 0, fields[3] };
    if (!ParseHexId(fields[1], parsed.vendorId) || !ParseHexId(fields[2], parsed.productId))
        return false;
    // The caller's entry is written only after every field has parsed, so a failing line leaves it
    // unchanged.
    entry = parsed;
    return true;
}

std::vector<ModelEntry> BuildModelTable()
{
    std::vector<ModelEntry> table { H70ModelEntry() };
    Platform::SettingsKey key;
    std::vector<std::pair<std::string, std::string>> values;
    // When the Models key cannot be opened or read, only the H70 entry is returned.
    if (Platform::SettingsKey::Open(kModelsKey, key) != Platform::SettingsResult::Ok || key.Values(values) != Platform::SettingsResult::Ok)
        return table;
    for (const auto& [name, value] : values) {
        ModelEntry entry;
        // Entries are added in the order the settings store lists them, with no duplicate check.
        if (ParseModelEntry(name, value, entry))
            table.push_back(entry);
        else
            Platform::Log(Platform::LogLevel::Warning, "models",
                "ignoring model \"%s\" in %s: expected <device type>,<vendor hex>,<product hex>,<interface pattern>",
                name.c_str(), key.FilePath().c_str());
    }
    return table;
}

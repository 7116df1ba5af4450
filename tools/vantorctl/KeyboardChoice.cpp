/*
 * Backs the --device choice among attached keyboards. FindAttachedKeyboards scans for every model
 * of the table and names each interface it finds, and NamesKeyboard matches a user's id against
 * one of them. ListKeyboards formats them for messages. ModelsOnlyFor cuts the model table down to
 * the chosen keyboard's interface, so that a later scan finds only it.
 */
#include "tools/vantorctl/KeyboardChoice.h"

#include "platform/core/Text.h"
#include "vantordriver/device/DeviceList.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <cstdio>

namespace {

std::string IdsText(uint16_t vendorId, uint16_t productId)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04x:%04x", vendorId, productId);
    return text;
}

bool IsDecimal(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

std::vector<AttachedKeyboard> FindAttachedKeyboards(const std::vector<ModelEntry>& models)
{
    // A local DeviceList, registered with every model of the table, is scanned and dropped on
    // return.
    DeviceList probe;
    for (const ModelEntry& model : models)
        probe.RegisterKnownDevice({ model.vendorId, model.productId, model.deviceType, model.interfacePattern });
    probe.ScanDevices();
    std::vector<AttachedKeyboard> keyboards;
    for (size_t i = 0; i < probe.DeviceCount(); ++i) {
        const DeviceEntry& entry = *probe.Entry(static_cast<int>(i));
        AttachedKeyboard keyboard { entry.deviceType, entry.product, entry.vendorId, entry.productId,
            entry.device.Info().name };
        // The title is the name of the last model with the same ids and type, and it stays empty
        // when none matches.
        for (const ModelEntry& model : models)
            if (model.vendorId == entry.vendorId && model.productId == entry.productId
                && model.deviceType == entry.deviceType)
                keyboard.title = model.name;
        keyboards.push_back(keyboard);
    }
    return keyboards;
}

// Tried in order: first the exact interface name, case-sensitive, then digits alone as the device
// type, so "301" never reads as ids, and otherwise a lowercase "vid:pid". "0x258A:0x10C" gives
// 0x258a and 0x10c, while a side that is empty, not hex or just "0x" becomes nullopt and never
// compares equal.
bool NamesKeyboard(const std::string& id, const AttachedKeyboard& keyboard)
{
    if (id == keyboard.interfaceName)
        return true;
    if (IsDecimal(id))
        return Platform::ParseLenientInt(id) == keyboard.deviceType;
    std::string lower = id;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // "258a:10c" and "0x258a:0x010c" name the same keyboard as "258a:010c".
    const size_t colon = lower.find(':');
    if (colon == std::string::npos)
        return false;
    auto hex = [](std::string_view text) -> std::optional<unsigned> {
        if (text.starts_with("0x"))
            text.remove_prefix(2);
        unsigned value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
        if (text.empty() || error != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        return value;
    };
    const auto vendor = hex(std::string_view(lower).substr(0, colon));
    const auto product = hex(std::string_view(lower).substr(colon + 1));
    return vendor == keyboard.vendorId && product == keyboard.productId;
}

std::string ListKeyboards(const std::vector<AttachedKeyboard>& keyboards)
{
    std::string list;
    for (const AttachedKeyboard& keyboard : keyboards)
        list += (list.empty() ? "" : "; ") + std::to_string(keyboard.deviceType) + " " + keyboard.title + " "
            + IdsText(keyboard.vendorId, keyboard.productId) + " " + keyboard.interfaceName;
    return list;
}

// Keeps a copy of the first matching model only, and returns an empty table when the keyboard is
// not in it.
std::vector<ModelEntry> ModelsOnlyFor(const AttachedKeyboard& keyboard, const std::vector<ModelEntry>& models)
{
    std::vector<ModelEntry> narrowed;
    for (const ModelEntry& model : models)
        if (model.vendorId == keyboard.vendorId && model.productId == keyboard.productId
            && model.deviceType == keyboard.deviceType) {
            ModelEntry only = model;
            // The pattern is looked for in the interface name; the whole name matches
            // that interface alone.
            only.interfacePattern = keyboard.interfaceName;
            narrowed.push_back(only);
            break;
        }
    return narrowed;
}

/*
 * Loads the current model's keyboard picture and keys from the layout XML, hands them to the
 * on-screen control through the sink, and keeps the key-slot and LED-slot maps. Every load first
 * forgets the previous layout, so a failed load leaves the control and the maps empty. The parsed
 * placement is applied first; then each key fills the maps, may write its first-run colour rows,
 * and is added to the control. The reason the last load fell short is kept in m_loadFailure.
 */
#include "vantordriver/layout/KeyboardLayout.h"

#include "vantordriver/device/DeviceTypes.h"
#include "vantordriver/layout/FirstRunKeyColors.h"
#include "vantordriver/store/ConfigDB.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace {

constexpr uint32_t kBackColour = 0xFFFFFF;
constexpr int kBackInset = 5;
constexpr std::string_view kPictureFolder = "keyboard/";

// Gives the phrase that follows the file name in m_loadFailure; "?" covers any value outside the
// listed statuses.
const char* StatusText(LayoutStatus status)
{
    switch (status) {
    case LayoutStatus::Loaded:
        return "loaded";
    case LayoutStatus::FileMissing:
        return "cannot be read";
    case LayoutStatus::NotParsed:
        return "is not a single-root XML document";
    case LayoutStatus::WrongRoot:
        return "has no KeyboardLayout root";
    case LayoutStatus::ModelMissing:
        return "has no element for this model";
    case LayoutStatus::KeyItemsMissing:
        return "has no KeyItems for this model";
    }
    return "?";
}

// Looks a key code up in one of the slot maps; a code without a slot gives nullopt.
std::optional<int> Find(const std::map<int, int>& map, int keyCode)
{
    const auto found = map.find(keyCode);
    if (found == map.end())
        return std::nullopt;
    return found->second;
}

} // namespace

std::optional<std::string_view> KeyboardLayout::ElementNameForType(int deviceType)
{
    if (const DeviceTypeInfo* info = FindDeviceType(deviceType))
        return info->layoutElement;
    return std::nullopt;
}

LayoutStatus KeyboardLayout::LoadLayout(const LayoutLoadRequest& request, KeyboardLayoutSink& sink, ConfigDB& store)
{
    const std::string path = Platform::JoinPath(request.applicationFolder, kFileName);
    // The layout ships with the program, but a damaged install must not hang or exhaust
    // memory on whatever stands in its place.
    constexpr size_t kMaxLayoutFileBytes = 16u << 20;
    // Reads at most kMaxLayoutFileBytes, which is 16,777,216 bytes; when there is no content,
    // read.error completes the failure text.
    const Platform::BoundedRead read = Platform::ReadRegularFile(path, kMaxLayoutFileBytes);
    if (read.content)
        return LoadLayoutText(request, *read.content, path, sink, store);
    // Forget runs before m_loadFailure is set, because Forget clears it; the control and the maps
    // are left empty.
    Forget(request, sink);
    m_loadFailure = "the keyboard layout " + read.error;
    Platform::Log(Platform::LogLevel::Warning, "layout", "%s", m_loadFailure.c_str());
    return LayoutStatus::FileMissing;
}

LayoutStatus KeyboardLayout::LoadLayoutText(const LayoutLoadRequest& request, std::string_view text,
                                            std::string_view sourceName, KeyboardLayoutSink& sink, ConfigDB& store)
{
    // Forget also sets m_elementName from the device type, and the parse below reads that name; a
    // type without an element keeps the previous name.
    Forget(request, sink);
    const LayoutDocument document = ParseLayoutDocument(text, m_elementName);
    if (document.status != LayoutStatus::Loaded) {
        m_loadFailure = "the keyboard layout " + std::string(sourceName) + " " + StatusText(document.status) + " ("
            + m_elementName + ")";
        Platform::Log(Platform::LogLevel::Warning, "layout", "%s", m_loadFailure.c_str());
    }
    // A placement is present for both Loaded and KeyItemsMissing, so a model without KeyItems is
    // still placed and pictured, just with no keys.
    if (!document.placement)
        return document.status;

    Place(*document.placement, sink);
    // Counted once before any key: the rows of this load must not end the first run.
    // A closed store (no keyboard) has nothing to fill.
    const bool firstRun = store.IsStoreOpen() && store.CountKeyColors() < 1;
    for (const LayoutKey& key : document.keys)
        AddKey(key, request, firstRun, sink, store);
    return document.status;
}

void KeyboardLayout::Forget(const LayoutLoadRequest& request, KeyboardLayoutSink& sink)
{
    sink.ClearItem();
    m_keySlots.clear();
    m_lightSlots.clear();
    m_loadFailure.clear();
    if (const auto name = ElementNameForType(request.deviceType))
        m_elementName = *name;
}

void KeyboardLayout::Place(const LayoutPlacement& placement, KeyboardLayoutSink& sink) const
{
    sink.SetRect(RectFromEdgeAndSize(placement.left, placement.top, placement.width, placement.height));
    // The back colour is inset by kBackInset on each side; for example, a control of 800 by 300
    // gets a back rectangle at (5,5) of 790 by 290.
    sink.SetKBBackColor(kBackColour, {kBackInset, kBackInset, WrappingSum(placement.width, -2 * kBackInset),
                                      WrappingSum(placement.height, -2 * kBackInset)});
    sink.SetKeyboardImage(std::string(kPictureFolder) + placement.image);
    sink.SetKeyPosition(placement.keyXPos, placement.keyYPos);
}

void KeyboardLayout::AddKey(const LayoutKey& key, const LayoutLoadRequest& request, bool firstRun,
                            KeyboardLayoutSink& sink, ConfigDB& store)
{
    // Only indexes above 0 enter the maps, and a code listed twice keeps the index of its last
    // key.
    if (key.keyIndex > 0)
        m_keySlots[key.code] = key.keyIndex;
    if (key.lightIndex > 0)
        m_lightSlots[key.code] = key.lightIndex;
    if (firstRun)
        for (const KeyColorRecord& row : FirstRunKeyColors(request.deviceType, request.currentProfile, key.code))
            store.AddKeyColor(row);
    // Every key reaches the control, whether or not it has a slot.
    sink.AddKeyItem(key.name, key.description, static_cast<uint32_t>(key.code), key.rect);
}

std::optional<int> KeyboardLayout::KeySlotOf(int keyCode) const
{
    return Find(m_keySlots, keyCode);
}

std::optional<int> KeyboardLayout::LightSlotOf(int keyCode) const
{
    return Find(m_lightSlots, keyCode);
}

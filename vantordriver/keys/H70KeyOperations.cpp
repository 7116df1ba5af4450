/*
 * Uploads a profile's key table and macros to the H70 and switches its active profile, all through
 * the device library that LibraryContext holds. The key upload and the macro upload each plan the
 * macro area from the stored macros with the same encoder. A key bound to a macro therefore gets
 * the block position the macro upload stages that macro at, provided the store is unchanged
 * between the two. Each operation turns away profiles outside 1 to 4 as NotApplicable and a
 * library that is not ready as NoKeyboard. It reports Done only on the library's success value.
 */
#include "vantordriver/keys/H70KeyOperations.h"

#include "vantordriver/keys/KeyTables.h"
#include "vantordriver/keys/StoredMacros.h"

#include "vantordriver/device/LibraryContext.h"
#include "vantordriver/store/ConfigDB.h"

#include "platform/core/Log.h"

#include <cstring>

namespace {

constexpr const char* kComponent = "keys";
constexpr int kLastKeyboardProfile = 4;
// Index of the active-profile byte in the configuration table; the byte holds the profile
// zero-based.
constexpr size_t kActiveProfileByte = 30;
// The call gets six bytes of room, but only a result of exactly 4 is taken as an event.
constexpr int32_t kEventBufferSize = 6;

bool IsKeyboardProfile(int profile) { return profile >= 1 && profile <= kLastKeyboardProfile; }

void LogRefusedMacros(const H70MacroArea& area)
{
    for (const auto& [macroId, refusal] : area.refused)
        Platform::Log(Platform::LogLevel::Warning, kComponent, "macro %d is not sent to the keyboard: it %s", macroId,
            H70MacroRefusalText(refusal));
}

void LogUnplacedKeys(const BuiltKeyTable& table)
{
    for (int keyCode : table.unplacedKeyCodes)
        Platform::Log(Platform::LogLevel::Warning, kComponent, "key 0x%02x has no slot in the keyboard's key table",
            keyCode);
}

} // namespace

MacroEventEncoder LibraryMacroEventEncoder(LibraryContext& library)
{
    // The lambda holds the library by reference, so it must not outlive it; it reads the entry
    // point anew on each call.
    return [&library](int keyCode, bool pressed, int delayMs) -> std::optional<std::array<uint8_t, 4>> {
        const auto newKeyAction = library.Entries().newKeyAction;
        uint8_t event[kEventBufferSize] {};
        // A missing entry point or any other result makes the key unencodable, and
        // EncodeH70MacroEvents then drops that event.
        if (!newKeyAction || newKeyAction(keyCode, pressed ? 1 : 0, delayMs, event, kEventBufferSize) != 4)
            return std::nullopt;
        return std::array<uint8_t, 4> { event[0], event[1], event[2], event[3] };
    };
}

DeviceOpStatus UploadH70KeyTable(LibraryContext& library, ConfigDB& store, int profile, const SlotMaps& maps)
{
    if (!IsKeyboardProfile(profile))
        return DeviceOpStatus::NotApplicable;
    if (!library.IsReady())
        return DeviceOpStatus::NoKeyboard;
    std::vector<KeyAssignmentRecord> assignments;
    store.ListKeyAssignments(profile, assignments);
    // Planned only for its catalog, so keys bound to a macro get the block position the macro
    // upload gives it.
    const H70MacroArea macros = PlanH70MacroArea(ReadStoredMacros(store), LibraryMacroEventEncoder(library));
    const BuiltKeyTable table = BuildH70KeyTable(assignments, maps.keySlots, maps.lightSlots, macros.catalog);
    // Keys without a slot are only logged; the rest of the table is still sent.
    LogUnplacedKeys(table);

    const int32_t result = library.CallWithRetry([&](const LibraryEntries& entries, HidBridgeDevice device) {
        // SetKey turns the virtual keys of the actions it is given into usages in place,
        // so every attempt gets a fresh copy.
        std::array<int32_t, kH70KeySlots> actions {};
        // Copies 126 × 4 = 504 bytes, so table.bytes must hold at least that many.
        std::memcpy(actions.data(), table.bytes.data(), sizeof(actions));
        // The keyboard numbers profiles from 0: profile 1 goes as 0; the size is in bytes.
        return entries.setKey(device, profile - 1, 0, actions.data(), static_cast<int32_t>(sizeof(actions)));
    });
    return result == 1 ? DeviceOpStatus::Done : DeviceOpStatus::Failed;
}

DeviceOpStatus UploadH70Macros(LibraryContext& library, ConfigDB& store, int profile)
{
    if (!IsKeyboardProfile(profile))
        return DeviceOpStatus::NotApplicable;
    if (!library.IsReady())
        return DeviceOpStatus::NoKeyboard;
    const LibraryEntries& entries = library.Entries();
    if (!entries.clearMacro || !entries.addMacro || !entries.setMacro) {
        Platform::Log(Platform::LogLevel::Warning, kComponent, "the device library has no macro calls");
        return DeviceOpStatus::NotApplicable;
    }
    const std::vector<StoredMacro> macros = ReadStoredMacros(store);
    const H70MacroArea area = PlanH70MacroArea(macros, LibraryMacroEventEncoder(library));
    LogRefusedMacros(area);

    // Runs before the checks below, so with no stored macros the keyboard's macro area ends up
    // empty and the upload counts as Done.
    entries.clearMacro();
    if (macros.empty())
        return DeviceOpStatus::Done;
    // Macros exist but all were refused: the area is left cleared, SetMacro is not called and
    // NothingToSend is reported.
    if (area.blocks.empty())
        return DeviceOpStatus::NothingToSend;
    bool allStaged = true;
    // Blocks go in block order, which is the position the catalog gave each macro.
    for (const H70MacroBlock& block : area.blocks) {
        const auto add = [&] {
            return library.Entries().addMacro(block.events.data(), static_cast<int32_t>(block.events.size()), nullptr);
        };
        // A failed block does not stop the loop; the later blocks are still staged, but the result
        // becomes Failed.
        allStaged &= library.RetryAfterReopen(add, [](int32_t result) { return result == 0; }) == 1;
    }
    const int32_t result
        = library.CallWithRetry([](const LibraryEntries& calls, HidBridgeDevice device) { return calls.setMacro(device); });
    return allStaged && result == 1 ? DeviceOpStatus::Done : DeviceOpStatus::Failed;
}

// Replans the whole area, because refusals depend on the library's encoder; nullopt covers a
// placed macro, an unknown id and a library that is not ready.
std::optional<H70MacroRefusal> H70MacroRefusalOf(LibraryContext& library, ConfigDB& store, int macroId)
{
    if (!library.IsReady())
        return std::nullopt;
    const H70MacroArea area = PlanH70MacroArea(ReadStoredMacros(store), LibraryMacroEventEncoder(library));
    for (const auto& [refusedId, refusal] : area.refused)
        if (refusedId == macroId)
            return refusal;
    return std::nullopt;
}

DeviceOpStatus SwitchH70Profile(LibraryContext& library, int profile)
{
    if (!IsKeyboardProfile(profile))
        return DeviceOpStatus::NotApplicable;
    std::array<uint8_t, LibraryContext::kConfigTableSize> table {};
    // Reads the whole table so that only the profile byte changes when it is written back.
    const int32_t read = library.ReadCfg(table);
    if (read == LibraryContext::kNotReady)
        return DeviceOpStatus::NoKeyboard;
    if (read != LibraryContext::kCallDone)
        return DeviceOpStatus::Failed;
    // Profile 3 writes 2.
    table[kActiveProfileByte] = static_cast<uint8_t>(profile - 1);
    return library.WriteCfg(table) == LibraryContext::kCallDone ? DeviceOpStatus::Done : DeviceOpStatus::Failed;
}

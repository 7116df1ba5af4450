/*
 * Resolves the device library's exports by name with dlsym and reports which exports needed to
 * drive a keyboard are absent. Bind overwrites every entry on each call, so a name the library
 * lacks leaves its entry null rather than a value from an earlier library. FirstMissingObligatory
 * checks sixteen entries in a fixed order and names the first null one. The macro calls,
 * SendMusicData and SetDebug are not among them.
 */
#include "vantordriver/device/LibraryEntries.h"

#include <dlfcn.h>

#include <utility>

namespace {

template <typename Function>
void Look(void* library, const char* name, Function& entry)
{
    // dlsym answers null for a name the library does not export, and the cast keeps that null. The
    // entry's declared type must match the export's real signature, since nothing here can check
    // it.
    entry = reinterpret_cast<Function>(::dlsym(library, name));
}

} // namespace

void LibraryEntries::Bind(void* library)
{
    Look(library, "SetDebug", setDebug);
    Look(library, "OpenDevice", openDevice);
    Look(library, "CloseDevice", closeDevice);
    Look(library, "GetDLLVersion", getDLLVersion);
    Look(library, "GetDevVersion", getDevVersion);
    Look(library, "IsDeviceOnline", isDeviceOnline);
    Look(library, "SetMultiBoard", setMultiBoard);
    Look(library, "SetLayerCount", setLayerCount);
    Look(library, "SetLED", setLED);
    Look(library, "ReadLED", readLED);
    Look(library, "SetKeyColor", setKeyColor);
    Look(library, "ReadKeyColor", readKeyColor);
    Look(library, "SetKey", setKey);
    Look(library, "ReadKey", readKey);
    Look(library, "SetTable", setTable);
    Look(library, "GetTable", getTable);
    Look(library, "new_key_action", newKeyAction);
    Look(library, "ClearMacro", clearMacro);
    Look(library, "AddMacro", addMacro);
    Look(library, "SetMacro", setMacro);
    Look(library, "SendMusicData", sendMusicData);
}

const char* LibraryEntries::FirstMissingObligatory() const
{
    // Each entry becomes an untyped pointer only to be tested for null, which lets entries of
    // different types share one list.
    const std::pair<const void*, const char*> obligatory[] = {
        { reinterpret_cast<const void*>(openDevice), "OpenDevice" },
        { reinterpret_cast<const void*>(closeDevice), "CloseDevice" },
        { reinterpret_cast<const void*>(setLED), "SetLED" },
        { reinterpret_cast<const void*>(readLED), "ReadLED" },
        { reinterpret_cast<const void*>(setKey), "SetKey" },
        { reinterpret_cast<const void*>(readKey), "ReadKey" },
        { reinterpret_cast<const void*>(newKeyAction), "new_key_action" },
        { reinterpret_cast<const void*>(setKeyColor), "SetKeyColor" },
        { reinterpret_cast<const void*>(readKeyColor), "ReadKeyColor" },
        { reinterpret_cast<const void*>(getDevVersion), "GetDevVersion" },
        { reinterpret_cast<const void*>(getDLLVersion), "GetDLLVersion" },
        { reinterpret_cast<const void*>(isDeviceOnline), "IsDeviceOnline" },
        { reinterpret_cast<const void*>(setMultiBoard), "SetMultiBoard" },
        { reinterpret_cast<const void*>(setLayerCount), "SetLayerCount" },
        { reinterpret_cast<const void*>(setTable), "SetTable" },
        { reinterpret_cast<const void*>(getTable), "GetTable" },
    };
    // The list order decides which name is reported when several are missing; OpenDevice is
    // reported before all others.
    for (const auto& [entry, name] : obligatory)
        if (!entry)
            return name;
    // Null means every obligatory export was found.
    return nullptr;
}

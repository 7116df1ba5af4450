#pragma once

#include "hidbridge/HidBridge.h"

// The exports of a loaded device library, looked up by name. The macro calls and
// SendMusicData are optional: a library without them still binds, and each caller
// checks its entry before using it. SetDebug is optional too; nothing needs it to
// drive a keyboard.
struct LibraryEntries {
    decltype(&::SetDebug) setDebug = nullptr;
    decltype(&::OpenDevice) openDevice = nullptr;
    decltype(&::CloseDevice) closeDevice = nullptr;
    decltype(&::GetDLLVersion) getDLLVersion = nullptr;
    decltype(&::GetDevVersion) getDevVersion = nullptr;
    decltype(&::IsDeviceOnline) isDeviceOnline = nullptr;
    decltype(&::SetMultiBoard) setMultiBoard = nullptr;
    decltype(&::SetLayerCount) setLayerCount = nullptr;
    decltype(&::SetLED) setLED = nullptr;
    decltype(&::ReadLED) readLED = nullptr;
    decltype(&::SetKeyColor) setKeyColor = nullptr;
    decltype(&::ReadKeyColor) readKeyColor = nullptr;
    decltype(&::SetKey) setKey = nullptr;
    decltype(&::ReadKey) readKey = nullptr;
    decltype(&::SetTable) setTable = nullptr;
    decltype(&::GetTable) getTable = nullptr;
    decltype(&::new_key_action) newKeyAction = nullptr;
    decltype(&::ClearMacro) clearMacro = nullptr;
    decltype(&::AddMacro) addMacro = nullptr;
    decltype(&::SetMacro) setMacro = nullptr;
    decltype(&::SendMusicData) sendMusicData = nullptr;

    // Fills every entry the library has (by its exported name) and clears the others.
    void Bind(void* library);
    // The name of the first export a keyboard cannot be driven without that is
    // missing, or null when all are there.
    const char* FirstMissingObligatory() const;
};

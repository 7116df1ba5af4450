#pragma once

#include "platform/core/Export.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

enum class SettingsResult {
    Ok,
    NotFound, // the key or the value does not exist
    MoreData, // the value does not fit the caller's buffer
    InvalidName, // a key or value name that cannot be stored
    Failed, // the file could not be read or written
};

// The per-user settings store. A key is one small INI file under
// $XDG_CONFIG_HOME/Vantor/ (default ~/.config/Vantor/) named "<key>.ini"; its values
// are text. Every write replaces the file atomically under an advisory lock, so
// neither a crash nor a second process writing at the same time loses a value.
class VANTOR_EXPORT SettingsKey {
public:
    // The name of a key's default (unnamed) value.
    static constexpr std::string_view kDefaultValue = "";

    // Opens an existing key; NotFound when it does not exist.
    static SettingsResult Open(std::string_view keyName, SettingsKey& key);
    // Opens a key, creating it (empty) when it does not exist.
    static SettingsResult Create(std::string_view keyName, SettingsKey& key);
    // Removes a whole key; NotFound when it does not exist.
    static SettingsResult Remove(std::string_view keyName);
    // The folder holding every key.
    static std::string Folder();
    // Keeps the keys in a subfolder of the usual one from now on ("demo" keeps a demo's
    // settings apart from the user's own); an empty name goes back to the usual folder.
    static void UseSubfolder(const std::string& name);

    // Reads a value. bufferBytes is the size of the caller's buffer for the value as
    // UTF-16 text with its terminating zero (the convention the callers were written
    // for): a longer value gives MoreData and an empty result.
    SettingsResult Query(std::string_view valueName, std::string& value, size_t bufferBytes = 255) const;
    // Every value of the key, by name, in name order.
    SettingsResult Values(std::vector<std::pair<std::string, std::string>>& values) const;
    SettingsResult Set(std::string_view valueName, std::string_view value);
    SettingsResult Delete(std::string_view valueName);

    const std::string& FilePath() const { return m_path; }

private:
    std::string m_path;
    std::string m_section;
};

} // namespace Platform

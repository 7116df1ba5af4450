/*
 * Reads and writes the program-wide numbers in the key kProgramKey through Platform's settings
 * store, and the autostart entry through Platform::Autostart. Each number goes through ReadNumber
 * or WriteNumber, which open the key afresh on every call and swallow failures. Only ReadLanguage
 * creates the key. At start-up the language comes from the stored LCID, else from the locale
 * variables, and that choice is written back so later starts keep it.
 */
#include "vantordriver/shell/ProgramSettings.h"

#include "platform/core/Autostart.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/Text.h"
#include "vantordriver/device/DeviceTypes.h"
#include "vantordriver/shell/Texts.h"

#include <cstdlib>
#include <string_view>

namespace ProgramSettings {
namespace {

using Platform::SettingsKey;
using Platform::SettingsResult;

// Returned when the key can neither be opened nor created. Because it is nonzero, ChooseLanguage
// takes it as stored and writes nothing.
constexpr int kLanguageFallback = kLanguageChinese;
constexpr size_t kValueBufferBytes = 255;
constexpr const char* kReapplyAfterResumeValue = "ReapplyAfterResume";

int ReadNumber(const std::string& valueName)
{
    SettingsKey key;
    // A missing key reads as 0, the same as an unset value.
    if (SettingsKey::Open(kProgramKey, key) != SettingsResult::Ok)
        return 0;
    std::string text;
    // A missing value, or one too long for the buffer, reads as 0.
    if (key.Query(valueName, text, kValueBufferBytes) != SettingsResult::Ok)
        return 0;
    return Platform::ParseLenientInt(text);
}

void WriteNumber(const std::string& valueName, int value)
{
    // Only start-up creates the key; a write without it does nothing.
    SettingsKey key;
    if (SettingsKey::Open(kProgramKey, key) == SettingsResult::Ok)
        key.Set(valueName, std::to_string(value));
}

} // namespace

int ReadLanguage()
{
    SettingsKey key;
    switch (SettingsKey::Open(kProgramKey, key)) {
    case SettingsResult::Ok:
        return ReadNumber("LCID");
    // Creating the key returns 0, so ChooseLanguage falls through to the system language and
    // stores it.
    case SettingsResult::NotFound:
        return SettingsKey::Create(kProgramKey, key) == SettingsResult::Ok ? 0 : kLanguageFallback;
    default:
        return kLanguageFallback;
    }
}

int ReadStoredLanguage() { return ReadNumber("LCID"); }

void WriteLanguage(int lcid) { WriteNumber("LCID", lcid); }

int SystemLanguage()
{
    // The first of these that is set decides, as for every other message catalogue.
    for (const char* variable : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        const std::string_view locale(value);
        // "zh_CN.UTF-8" and "zh_Hans" give Chinese. "zh_TW.UTF-8" gives English, and so does
        // "zh.UTF-8", since only the bare "zh" matches exactly.
        const bool simplifiedChinese = locale.starts_with("zh_CN") || locale.starts_with("zh_SG")
            || locale.starts_with("zh_Hans") || locale == "zh";
        // The first set variable decides even when it is not Chinese: with LC_ALL=C and
        // LANG=zh_CN, the result is English.
        return simplifiedChinese ? kLanguageChinese : kLanguageEnglish;
    }
    return kLanguageEnglish;
}

int ChooseLanguage()
{
    if (const int stored = ReadLanguage(); stored != 0)
        return stored;
    const int language = SystemLanguage();
    // If this write fails silently, the next start chooses from the locale again.
    WriteLanguage(language);
    return language;
}

int ReadDevType() { return ReadNumber("DevType"); }

bool ReadReapplyAfterResume()
{
    SettingsKey key;
    std::string text;
    // A missing key or value counts as on. Any number but 0 is on, and text such as "abc" parses
    // to 0 and so turns it off.
    if (SettingsKey::Open(kProgramKey, key) != SettingsResult::Ok
        || key.Query(kReapplyAfterResumeValue, text, kValueBufferBytes) != SettingsResult::Ok)
        return true;
    return Platform::ParseLenientInt(text) != 0;
}

void WriteReapplyAfterResume(bool on) { WriteNumber(kReapplyAfterResumeValue, on ? 1 : 0); }

void WriteDevType(int deviceType) { WriteNumber("DevType", deviceType); }

std::optional<std::string> ProfileValueName(int deviceType)
{
    if (const DeviceTypeInfo* info = FindDeviceType(deviceType))
        return std::string(info->profileValue);
    return std::nullopt;
}

int ReadCurrentProfile(int deviceType)
{
    // A type without a value name reads the key's default value instead of a named one.
    return ReadNumber(ProfileValueName(deviceType).value_or(std::string(SettingsKey::kDefaultValue)));
}

void WriteCurrentProfile(int deviceType, int profile)
{
    if (const auto name = ProfileValueName(deviceType))
        WriteNumber(*name, profile);
}

void SetAutostart(bool on, const std::string& programFolder)
{
    if (on)
        Platform::Autostart::Set(kAutostartName, programFolder + "VantorDriver");
    else
        Platform::Autostart::Remove(kAutostartName);
}

bool ReadAutostart() { return Platform::Autostart::Query(kAutostartName).has_value(); }

} // namespace ProgramSettings

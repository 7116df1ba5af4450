#pragma once

#include <optional>
#include <string>

// The few settings that are not per profile: the interface language, the last keyboard
// model seen and each model's current profile, in the settings key "Vantor"; and the
// autostart entry. Values are decimal text read leniently ("abc" reads as 0). Failures
// are silent: reads give 0, writes do nothing.
namespace ProgramSettings {

constexpr const char* kProgramKey = "Vantor";
constexpr const char* kAutostartName = "Vantor";

// The stored LCID. When the program key does not exist yet it is created and 0 comes
// back (the caller then takes the system language); when it cannot be created, 2052.
int ReadLanguage();
// The stored LCID, 0 when there is none; unlike ReadLanguage it creates nothing.
int ReadStoredLanguage();
void WriteLanguage(int lcid);

// The language the user's locale asks for, as an LCID: 2052 for Simplified Chinese
// (zh_CN, zh_SG, zh_Hans), 1033 for everything else.
int SystemLanguage();
// Start-up's choice: the stored language when there is one, else the system's, which
// is then stored.
int ChooseLanguage();

int ReadDevType();
void WriteDevType(int deviceType);

// The current profile of a device type's model; a type without a value name reads the
// key's default value and writes nothing.
int ReadCurrentProfile(int deviceType);
void WriteCurrentProfile(int deviceType, int profile);

// The value name that keeps a device type's current profile, if it has one.
std::optional<std::string> ProfileValueName(int deviceType);

// Whether the current profile is sent to the keyboard again after the system resumes
// from suspend: the value "ReapplyAfterResume", on unless it reads 0.
bool ReadReapplyAfterResume();
void WriteReapplyAfterResume(bool on);

// Writes or removes the autostart entry that starts programFolder + "VantorDriver".
void SetAutostart(bool on, const std::string& programFolder);
// Whether an autostart entry exists (the switch's state when the page is built).
bool ReadAutostart();

} // namespace ProgramSettings

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class ConfigDB;

// "<folder>/<name>-<tick>.xml". Characters that cannot stand in a file name on Linux or
// on Windows, where the file may travel (path separators, control characters and
// <>:"|?*), become '_' and an overlong name is cut at a character boundary, so the file
// always lands directly inside folder. The tick keeps repeated exports apart.
std::string UserLightFileName(std::string_view folder, std::string_view lightName, uint64_t tickMs);

// Writes user light lightId with the given name and its coloured keys to a new file in
// folder, named after the light and the current clock tick. The path written, or empty
// when there is no folder (the chooser was cancelled) or the file could not be written.
std::string ExportUserLight(ConfigDB& store, int lightId, std::string_view lightName, std::string_view folder);

// Exchange files hold a name and one short item per key; 64 MiB is far beyond any light
// and still read in a moment.
inline constexpr size_t kMaxExchangeFileBytes = 64u << 20;

// Creates a new user light from an exchange file, with the file's name and colours, and
// returns its light_id; 0 when nothing was created (no file, not a regular file of at most
// kMaxExchangeFileBytes, not XML, no "profile", or the store refused the light), with the
// reason in whyNot when given. A light created before its colours failed to store stays,
// as it does everywhere else in the store.
int ImportUserLight(ConfigDB& store, const std::string& path, std::string* whyNot = nullptr);
// The same with the file's text at hand; sourceName stands for the file in the reasons.
int ImportUserLightText(ConfigDB& store, std::string_view text, std::string_view sourceName,
                        std::string* whyNot = nullptr);

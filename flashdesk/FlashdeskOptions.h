#pragma once

#include "flashdesk/FlashTexts.h"

#include <optional>
#include <string>
#include <vector>

namespace Flashdesk {

enum class ProgramMode {
    Window, // the tool's window
    Batch, // flash every boot loader found, then end
    HexToBin,
    Help,
};

struct FlashdeskOptions {
    ProgramMode mode = ProgramMode::Window;
    int demoBootLoaders = 0; // emulated boot loaders instead of real USB; 0 for none
    std::string hexFile; // flash this image instead of the embedded one
    std::optional<Language> language; // the system's when not given
    std::string hexInput; // --hex2bin IN OUT
    std::string binOutput;
};

inline constexpr int kMaxDemoBootLoaders = 16;

// The options, or the reason they make no sense.
struct ParsedOptions {
    std::optional<FlashdeskOptions> options;
    std::string error;
};

ParsedOptions ParseFlashdeskOptions(const std::vector<std::string>& arguments);

// What --help prints.
std::string FlashdeskUsage();

} // namespace Flashdesk

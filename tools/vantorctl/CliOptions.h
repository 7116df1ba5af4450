#pragma once

#include <optional>
#include <string>
#include <vector>

// The options every command takes, before the command word.
struct CliOptions {
    std::optional<std::string> demoTypes; // --demo[=TYPES]; empty text: the default keyboard
    std::string traceFile; // --trace FILE
    bool json = false; // --json
    std::string dataFolder; // --data-dir DIR
    int language = 0; // --lang 1033|2052; 0: the stored or the system's
    bool help = false;
    bool version = false;
    std::vector<std::string> command; // the command word and its arguments
};

// Parses the global options; on a mistake returns nothing and sets error to one line.
std::optional<CliOptions> ParseCliOptions(const std::vector<std::string>& arguments, std::string& error);

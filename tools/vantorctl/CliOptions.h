#pragma once

#include <optional>
#include <string>
#include <vector>

// The options every command takes, anywhere on the line, and the command with its own
// words and options.
struct CliOptions {
    // --demo[=TYPES], else what VANTOR_DEMO asks for; empty text: the default keyboard.
    std::optional<std::string> demoTypes;
    bool demoReset = false; // --demo-reset: the emulated keyboards start from the factory
    std::string traceFile; // --trace FILE
    bool json = false; // --json
    std::string dataFolder; // --data-dir DIR
    int language = 0; // --lang 1033|2052; 0: the stored or the system's
    std::string device; // --device ID: interface name, vid:pid or device type
    bool help = false;
    bool version = false;
    // The command word, its words in order, then each of its own options as the
    // option's name followed by its value ("--steps", "down:A").
    std::vector<std::string> command;
};

// Parses the command line; demoVariable is the value of VANTOR_DEMO (or null). On a
// mistake returns nothing and sets error to one line.
std::optional<CliOptions> ParseCliOptions(
    const std::vector<std::string>& arguments, const char* demoVariable, std::string& error);

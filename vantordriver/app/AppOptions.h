#pragma once

#include <optional>
#include <string>
#include <vector>

// The configurator's command line: the same process options as vantorctl's, and
// --minimized for a start that shows only the tray item.
struct AppOptions {
    // --demo[=TYPES], else what VANTOR_DEMO asks for; empty text: the default keyboard.
    std::optional<std::string> demoTypes;
    std::string traceFile; // --trace FILE
    std::string dataFolder; // --data-dir DIR, with a trailing slash
    // --sound SOURCE: what the Music page listens to; empty: what the computer plays.
    std::string soundSource;
    int language = 0; // --lang 1033|2052; 0: the stored or the system's
    bool minimized = false;
    bool help = false;
    bool version = false;
};

// Parses the arguments after the program name; demoVariable is VANTOR_DEMO (or null).
// On a mistake returns nothing and sets error to one line.
std::optional<AppOptions> ParseAppOptions(
    const std::vector<std::string>& arguments, const char* demoVariable, std::string& error);

// The --help text.
std::string AppUsage();

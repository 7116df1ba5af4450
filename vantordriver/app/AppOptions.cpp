/*
 * Turns the configurator's argument list into an AppOptions in one left-to-right pass, stopping at
 * the first mistake with a one-line error and no result. Each word is split at its first '=' into
 * a name and an optional inline value. Flags refuse an inline value, while value options take it
 * inline or from the next word that does not start with "--". When no --demo appears, the demo
 * request comes from the environment variable instead.
 */
#include "vantordriver/app/AppOptions.h"

#include "platform/hid/DemoRequest.h"

namespace {

// Prefers the inline value; otherwise it consumes the next word and advances at, so the outer loop
// skips that word. A following "--..." word is not taken, so "--trace --minimized" reports a
// missing value instead of swallowing the flag, and "--trace=" fails as empty.
bool TakeValue(const std::vector<std::string>& arguments, size_t& at, const std::string& name,
    const std::optional<std::string>& inlineValue, std::string& value, std::string& error)
{
    if (inlineValue) {
        value = *inlineValue;
    } else if (at + 1 < arguments.size() && arguments[at + 1].rfind("--", 0) != 0) {
        value = arguments[++at];
    } else {
        value.clear();
    }
    if (value.empty())
        error = name + " needs a value";
    return !value.empty();
}

} // namespace

std::optional<AppOptions> ParseAppOptions(
    const std::vector<std::string>& arguments, const char* demoVariable, std::string& error)
{
    AppOptions options;
    for (size_t at = 0; at < arguments.size(); ++at) {
        const std::string& word = arguments[at];
        // The name runs up to the first '=': "--lang=2052" gives name "--lang" and inline "2052",
        // while "--demo" gives no inline value.
        const size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        const std::optional<std::string> inlineValue
            = equals == std::string::npos ? std::nullopt : std::optional(word.substr(equals + 1));
        bool* flag = name == "--help" || name == "-h" ? &options.help
            : name == "--version"                     ? &options.version
            : name == "--minimized"                   ? &options.minimized
                                                      : nullptr;
        std::string value;
        if (flag) {
            if (inlineValue) {
                error = name + " takes no value";
                return std::nullopt;
            }
            *flag = true;
        } else if (name == "--demo") {
            // A bare --demo leaves demoTypes as empty text, meaning the default keyboard, and
            // never takes the next word; only an explicit "--demo=" with nothing after it is
            // refused.
            if (inlineValue && inlineValue->empty()) {
                error = "--demo= needs device types, e.g. --demo=301 or --demo=101,201";
                return std::nullopt;
            }
            options.demoTypes = inlineValue.value_or("");
        } else if (name == "--trace") {
            if (!TakeValue(arguments, at, name, inlineValue, options.traceFile, error))
                return std::nullopt;
        } else if (name == "--sound") {
            if (!TakeValue(arguments, at, name, inlineValue, options.soundSource, error))
                return std::nullopt;
        } else if (name == "--data-dir") {
            if (!TakeValue(arguments, at, name, inlineValue, value, error))
                return std::nullopt;
            // TakeValue guarantees a non-empty value, so back() has a character to read: "cfg"
            // becomes "cfg/", and "cfg/" is kept as it is.
            options.dataFolder = value.back() == '/' ? value : value + '/';
        } else if (name == "--lang") {
            if (!TakeValue(arguments, at, name, inlineValue, value, error))
                return std::nullopt;
            // Only these two exact strings pass, so stoi cannot fail below; "+1033" or "01033" are
            // refused.
            if (value != "1033" && value != "2052") {
                error = "--lang takes 1033 (English) or 2052 (Simplified Chinese), not '" + value + "'";
                return std::nullopt;
            }
            options.language = std::stoi(value);
        } else {
            // The error quotes the whole word, including any "=value" part.
            error = "unknown option '" + word + "'";
            return std::nullopt;
        }
    }
    // An explicit --demo, even an empty one, wins over the variable. A repeated option simply
    // replaces the earlier value.
    if (!options.demoTypes)
        options.demoTypes = Platform::Hid::DemoTypesFromVariable(demoVariable);
    return options;
}

std::string AppUsage()
{
    return "Usage: VantorDriver [OPTION]...\n"
           "The Vantor keyboard configurator.\n\n"
           "  --demo[=TYPES]   emulated keyboards of these device types instead of USB\n"
           "                   (101, 102, 103, 201, 206, 301; default the HOLM H70)\n"
           "  --trace FILE     append every HID report sent and received to FILE\n"
           "  --data-dir DIR   keep the profile stores in DIR\n"
           "  --lang LCID      1033 English, 2052 Simplified Chinese\n"
           "  --sound SOURCE   what the Music page shows instead of what the computer\n"
           "                   plays: tone:HZ, noise, silence or a WAV file\n"
           "  --minimized      start in the tray without showing the window\n"
           "  --help           this text\n"
           "  --version        the program's version\n";
}

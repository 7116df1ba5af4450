/*
 * Turns the command-line arguments into FlashdeskOptions in one pass, or into an error text that
 * main prints with the usage before exiting with 2. Options may come in any order and a later one
 * overrides an earlier one. --help returns at once, ignoring whatever follows it. Whether
 * --hex2bin stands alone is checked after the loop, once every option has been read.
 */
#include "flashdesk/FlashdeskOptions.h"

#include <charconv>

namespace Flashdesk {
namespace {

// Names are matched exactly: "zh" or "en_US" is refused.
std::optional<Language> LanguageNamed(const std::string& name)
{
    if (name == "en")
        return Language::English;
    if (name == "zh_CN")
        return Language::SimplifiedChinese;
    if (name == "zh_TW")
        return Language::TraditionalChinese;
    return std::nullopt;
}

ParsedOptions Refuse(std::string error) { return { std::nullopt, std::move(error) }; }

} // namespace

ParsedOptions ParseFlashdeskOptions(const std::vector<std::string>& arguments)
{
    FlashdeskOptions options;
    bool batch = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Any following argument counts as a value, even one that looks like an option: "--hex
        // --batch" takes "--batch" as the HEX file.
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--help" || argument == "-h") {
            options.mode = ProgramMode::Help;
            return { options, {} };
        } else if (argument == "--batch") {
            batch = true;
            options.mode = ProgramMode::Batch;
        } else if (argument == "--demo") {
            options.demoBootLoaders = 1;
        } else if (argument.starts_with("--demo=")) {
            const std::string count = argument.substr(7);
            int value = 0;
            // The whole text must be a number in range: "--demo=4" gives 4, while "--demo=4x" is
            // refused because parsing stops at 'x', an empty count gives an error, and 17 is above
            // kMaxDemoBootLoaders.
            const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), value);
            if (error != std::errc() || end != count.data() + count.size() || value < 1 || value > kMaxDemoBootLoaders)
                return Refuse("--demo takes a number of boot loaders from 1 to 16, not '" + count + "'");
            options.demoBootLoaders = value;
        } else if (argument == "--hex") {
            if (!hasValue)
                return Refuse("--hex needs a HEX file");
            // ++i consumes the value so that it is not read as an option.
            options.hexFile = arguments[++i];
        } else if (argument == "--lang") {
            if (!hasValue)
                return Refuse("--lang needs en, zh_CN or zh_TW");
            options.language = LanguageNamed(arguments[++i]);
            if (!options.language)
                return Refuse("--lang takes en, zh_CN or zh_TW, not '" + arguments[i] + "'");
        } else if (argument == "--hex2bin") {
            // Both names must follow: for {"--hex2bin", "a.hex"}, i is 0 and 2 >= 2, so it is
            // refused.
            if (i + 2 >= arguments.size())
                return Refuse("--hex2bin needs a HEX file and an output file");
            options.mode = ProgramMode::HexToBin;
            options.hexInput = arguments[i + 1];
            options.binOutput = arguments[i + 2];
            // Together with the loop's ++i this steps past the two file names.
            i += 2;
        } else {
            return Refuse("unknown option '" + argument + "'");
        }
    }
    // batch is kept apart from mode because a --hex2bin after --batch overwrites mode. A
    // demoBootLoaders of 0 means --demo was not given.
    if (options.mode == ProgramMode::HexToBin
        && (batch || options.demoBootLoaders || !options.hexFile.empty() || options.language))
        return Refuse("--hex2bin takes no other option");
    return { options, {} };
}

// Printed on --help and after every parse error.
std::string FlashdeskUsage()
{
    return "usage: Flashdesk [--batch] [--demo[=N]] [--hex FILE] [--lang en|zh_CN|zh_TW]\n"
           "       Flashdesk --hex2bin HEXFILE BINFILE\n"
           "\n"
           "Without --batch the tool opens its window.\n"
           "  --batch           flash the firmware into every boot loader found, in parallel, then end;\n"
           "                    one line per slot and step, and a summary; needs no display\n"
           "  --demo[=N]        N emulated boot loaders (1 to 16, default 1) instead of USB devices;\n"
           "                    in the window, each SIGUSR1 plugs in one more\n"
           "  --hex FILE        flash the image of this Intel HEX file instead of the built-in one\n"
           "  --lang LANG       texts in English, Simplified or Traditional Chinese (the system's\n"
           "                    language when not given)\n"
           "  --hex2bin IN OUT  convert an Intel HEX file into a flat image file\n"
           "\n"
           "Exit status: 0 when every keyboard was flashed, 1 when one failed or none was found,\n"
           "2 on bad usage. The window ends with 0.\n";
}

} // namespace Flashdesk

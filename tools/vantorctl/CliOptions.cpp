#include "tools/vantorctl/CliOptions.h"

#include <set>

namespace {

constexpr const char* kDefaultDemoTypes = "301";

bool TakeValue(const std::vector<std::string>& arguments, size_t& i, const std::string& option, std::string& value,
    std::string& error)
{
    const std::string& argument = arguments[i];
    if (argument.size() > option.size() && argument.compare(0, option.size() + 1, option + "=") == 0) {
        value = argument.substr(option.size() + 1);
        return true;
    }
    if (i + 1 >= arguments.size()) {
        error = option + " needs a value";
        return false;
    }
    value = arguments[++i];
    return true;
}

bool Is(const std::string& argument, const std::string& option)
{
    return argument == option || argument.rfind(option + "=", 0) == 0;
}

} // namespace

std::optional<CliOptions> ParseCliOptions(const std::vector<std::string>& arguments, std::string& error)
{
    CliOptions options;
    size_t i = 0;
    for (; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.empty() || argument[0] != '-')
            break;
        if (argument == "--demo") {
            options.demoTypes = kDefaultDemoTypes;
        } else if (argument.rfind("--demo=", 0) == 0) {
            options.demoTypes = argument.substr(7);
            if (options.demoTypes->empty()) {
                error = "--demo= needs device types, e.g. --demo=301 or --demo=101,201";
                return std::nullopt;
            }
        } else if (Is(argument, "--trace")) {
            if (!TakeValue(arguments, i, "--trace", options.traceFile, error))
                return std::nullopt;
        } else if (argument == "--json") {
            options.json = true;
        } else if (Is(argument, "--data-dir")) {
            if (!TakeValue(arguments, i, "--data-dir", options.dataFolder, error))
                return std::nullopt;
            if (options.dataFolder.empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            if (options.dataFolder.back() != '/')
                options.dataFolder += '/';
        } else if (Is(argument, "--lang")) {
            std::string value;
            if (!TakeValue(arguments, i, "--lang", value, error))
                return std::nullopt;
            if (value != "1033" && value != "2052") {
                error = "--lang takes 1033 (English) or 2052 (Simplified Chinese), not '" + value + "'";
                return std::nullopt;
            }
            options.language = std::stoi(value);
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else {
            error = "unknown option '" + argument + "'";
            return std::nullopt;
        }
    }
    options.command.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i), arguments.end());
    return options;
}

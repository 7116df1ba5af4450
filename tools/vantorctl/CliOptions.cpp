/*
 * Turns vantorctl's argument words into a CliOptions in one pass. Global options are recognised
 * anywhere on the line. The first word that is not an option becomes the command, and its table
 * entry decides which further options are accepted, so a command's own options are valid only
 * after its word. Those options are appended after the command's words once the pass ends. A lone
 * "--" ends option parsing. Any mistake stops the pass, leaves one line in the caller's error
 * string and returns nothing.
 */
#include "tools/vantorctl/CliOptions.h"

#include "platform/hid/DemoRequest.h"
#include "tools/vantorctl/Commands.h"


namespace {

// A word that is an option: "--name[=value]", or "-h".
// A negative number ("--seconds -1") is a value, for the command to judge, not an option.
bool IsOption(const std::string& word)
{
    // Example: "-5" has a digit after '-', so it counts as a value. A lone "-" is a single
    // character, so it is not an option either.
    return word.size() > 1 && word[0] == '-' && !(word[1] >= '0' && word[1] <= '9');
}

class Parser {
public:
    Parser(const std::vector<std::string>& arguments, std::string& error)
        : m_arguments(arguments)
        , m_error(error)
    {
    }

    std::optional<CliOptions> Parse(const char* demoVariable)
    {
        bool optionsEnded = false;
        // m_at is a member so that Value can step past a consumed value word; the loop's increment
        // then moves beyond that word.
        for (m_at = 0; m_at < m_arguments.size(); ++m_at) {
            const std::string& word = m_arguments[m_at];
            if (!optionsEnded && word == "--") {
                optionsEnded = true;
            } else if (!optionsEnded && IsOption(word)) {
                if (!TakeOption(word))
                    return std::nullopt;
            } else if (m_options.command.empty()) {
                m_options.command.push_back(word);
                // The command is looked up only for the first non-option word. An unknown word is
                // still kept as the command, but it leaves m_commandEntry null, so no command
                // options are accepted after it.
                m_commandEntry = FindCliCommand(word);
            } else {
                m_options.command.push_back(word);
            }
        }
        // Command options always end up after all the command's words, wherever they stood on the
        // line. For example, "macro --steps down:A add X" gives macro, add, X, --steps, down:A,
        // provided macro offers --steps.
        for (const auto& [name, value] : m_commandOptions) {
            m_options.command.push_back(name);
            m_options.command.push_back(value);
        }
        // An explicit --demo takes precedence over the environment variable.
        if (!m_options.demoTypes)
            m_options.demoTypes = Platform::Hid::DemoTypesFromVariable(demoVariable);
        // This check runs after the environment variable has been applied, so --demo-reset is
        // accepted when VANTOR_DEMO supplies the types.
        if (m_options.demoReset && !m_options.demoTypes)
            return Fail("--demo-reset goes with --demo or VANTOR_DEMO");
        return m_options;
    }

private:
    std::nullopt_t Fail(const std::string& text)
    {
        m_error = text;
        return std::nullopt;
    }

    // The value of an option that takes one: after '=' in the same word, else the next
    // word, which must not itself be an option, so that a forgotten value is reported
    // instead of the next option being taken for it.
    std::optional<std::string> Value(const std::string& name, const std::optional<std::string>& inlineValue)
    {
        // An inline value is returned as it is, even when empty. Only SetValue rejects empty
        // values, and it handles the global options alone, so "--steps=" passes an empty value on
        // to the command.
        if (inlineValue)
            return inlineValue;
        if (m_at + 1 >= m_arguments.size() || IsOption(m_arguments[m_at + 1])) {
            m_error = name + " needs a value";
            return std::nullopt;
        }
        return m_arguments[++m_at];
    }

    bool TakeOption(const std::string& word)
    {
        // The word is split at the first '=' only, so "--steps=a=b" carries the value "a=b".
        const size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        const std::optional<std::string> inlineValue
            = equals == std::string::npos ? std::nullopt : std::optional(word.substr(equals + 1));
        // Flags refuse an inline value: "--json=1" is an error.
        if (bool* flag = FlagNamed(name)) {
            if (inlineValue) {
                m_error = name + " takes no value";
                return false;
            }
            *flag = true;
            return true;
        }
        if (name == "--demo") {
            // The types only ever follow '=': "--demo 201" would make 201 a command.
            if (inlineValue && inlineValue->empty()) {
                m_error = "--demo= needs device types, e.g. --demo=301 or --demo=101,201";
                return false;
            }
            // A plain --demo stores empty text, which still sets the optional, so VANTOR_DEMO is
            // not consulted afterwards.
            m_options.demoTypes = inlineValue.value_or("");
            return true;
        }
        if (name == "--trace" || name == "--data-dir" || name == "--lang" || name == "--device") {
            const std::optional<std::string> value = Value(name, inlineValue);
            return value && SetValue(name, *value);
        }
        // A command option is accepted only after the command word has been read, so "--steps x
        // macro" fails as an unknown option.
        if (m_commandEntry && OffersOption(*m_commandEntry, name)) {
            const std::optional<std::string> value = Value(name, inlineValue);
            if (value)
                m_commandOptions.emplace_back(name, *value);
            return value.has_value();
        }
        m_error = m_commandEntry ? std::string(m_commandEntry->name) + ": unknown option '" + name + "'"
                                 : "unknown option '" + name + "'";
        return false;
    }

    bool* FlagNamed(const std::string& name)
    {
        if (name == "--help" || name == "-h")
            return &m_options.help;
        if (name == "--version")
            return &m_options.version;
        if (name == "--json")
            return &m_options.json;
        if (name == "--demo-reset")
            return &m_options.demoReset;
        return nullptr;
    }

    bool SetValue(const std::string& name, const std::string& value)
    {
        if (value.empty()) {
            m_error = name + " needs a value";
            return false;
        }
        if (name == "--trace") {
            m_options.traceFile = value;
        } else if (name == "--data-dir") {
            // The folder is stored with a trailing '/': "data" becomes "data/", while "data/"
            // stays as it is. Empty values were refused above, so back() always has a character.
            m_options.dataFolder = value.back() == '/' ? value : value + '/';
        } else if (name == "--device") {
            m_options.device = value;
        } else if (value == "1033" || value == "2052") {
            m_options.language = std::stoi(value);
        } else {
            m_error = "--lang takes 1033 (English) or 2052 (Simplified Chinese), not '" + value + "'";
            return false;
        }
        return true;
    }

    const std::vector<std::string>& m_arguments;
    std::string& m_error;
    size_t m_at = 0;
    CliOptions m_options;
    // Stays null until a known command word is read; TakeOption uses it to decide whether a
    // command option is allowed.
    const CliCommand* m_commandEntry = nullptr;
    std::vector<std::pair<std::string, std::string>> m_commandOptions;
};

} // namespace

std::optional<CliOptions> ParseCliOptions(
    const std::vector<std::string>& arguments, const char* demoVariable, std::string& error)
{
    return Parser(arguments, error).Parse(demoVariable);
}

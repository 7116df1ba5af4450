// macro: the stored macros and their steps.
#include "tools/vantorctl/CliSession.h"
#include "tools/vantorctl/Commands.h"
#include "tools/vantorctl/MacroStepsArgument.h"

#include "platform/core/Text.h"

namespace {

// No store check here, since RunMacro has already passed RequireStore for every subcommand.
int ListMacros(CliSession& session)
{
    std::vector<MacroRecord> macros;
    session.Controller().Store().ListMacros(macros);
    std::vector<std::vector<Output::Value>> rows;
    for (const MacroRecord& macro : macros)
        rows.push_back({ Int(macro.macroId), Text(macro.name), Int(macro.playTimes), Int(macro.delayType),
            Int(macro.delayTime) });
    session.Out().Table("macros", { "id", "name", "repeat", "delay_type", "delay_ms" }, std::move(rows));
    return CliSession::kOk;
}

// An id that ParseLenientInt turns into zero or less is reported as unknown without asking the
// store; the steps keep the order ListMacroEvents returns.
int ShowMacro(CliSession& session, const std::string& idText)
{
    const int id = Platform::ParseLenientInt(idText);
    MacroRecord macro;
    if (id <= 0 || !session.Controller().Store().GetMacro(id, macro))
        return CliSession::Fail(CliSession::kFailed, "there is no macro with id '" + idText + "'");
    std::vector<MacroEventRecord> events;
    session.Controller().Store().ListMacroEvents(id, events);
    std::vector<std::vector<Output::Value>> rows;
    for (const MacroEventRecord& event : events)
        rows.push_back({ Int(event.recordIndex), Int(event.type), Int(event.value), Text(event.desc) });
    Output& out = session.Out();
    out.Field("id", Int(macro.macroId));
    out.Field("name", Text(macro.name));
    out.Field("repeat", Int(macro.playTimes));
    out.Field("delay_type", Int(macro.delayType));
    out.Field("delay_ms", Int(macro.delayTime));
    out.Table("steps", { "index", "type", "value", "description" }, std::move(rows));
    return CliSession::kOk;
}

// Only the id's sign is checked here; whether such a macro exists is left to the controller's
// DeleteMacro and its result.
int DeleteMacro(CliSession& session, const std::string& idText)
{
    const int id = Platform::ParseLenientInt(idText);
    if (id <= 0)
        return CliSession::Fail(CliSession::kFailed, "there is no macro with id '" + idText + "'");
    if (const OperationResult deleted = session.Controller().DeleteMacro(id); !deleted)
        return CliSession::Report(deleted);
    session.Out().Field("deleted", Int(id));
    return CliSession::kOk;
}

// arguments[1] is the name and the rest are option/value pairs from index 2; RunMacro guarantees
// at least two arguments, and a repeated option keeps its last value.
int AddMacro(CliSession& session, const std::vector<std::string>& arguments)
{
    MacroDraft draft;
    draft.name = arguments[1];
    std::string steps;
    bool haveSteps = false;
    for (size_t i = 2; i < arguments.size(); i += 2) {
        if (i + 1 >= arguments.size())
            return CliSession::Fail(CliSession::kUsage, arguments[i] + " needs a value");
        const std::string& value = arguments[i + 1];
        // Digits only, with no sign: at most 3 digits for --repeat (0 to 999) and 5 for
        // --repeat-delay (0 to 99999).
        const bool number = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
        if (arguments[i] == "--steps") {
            steps = value;
            haveSteps = true;
        } else if (arguments[i] == "--repeat" && number && value.size() <= 3) {
            draft.repeatTimes = value;
        } else if (arguments[i] == "--repeat-delay" && number && value.size() <= 5) {
            draft.repeatDelay = value;
        } else if (arguments[i] == "--repeat" || arguments[i] == "--repeat-delay") {
            return CliSession::Fail(CliSession::kUsage, arguments[i] == "--repeat"
                    ? "--repeat takes a count of up to 3 digits, not '" + value + "'"
                    : "--repeat-delay takes milliseconds, up to 5 digits, not '" + value + "'");
        } else {
            return CliSession::Fail(CliSession::kUsage, "macro add: unknown option '" + arguments[i] + "'");
        }
    }
    if (!haveSteps)
        return CliSession::Fail(CliSession::kUsage, "macro add needs --steps, e.g. --steps \"down:A,delay:50,up:A\"");
    // The limit counts UTF-16 units, so a character outside the Basic Multilingual Plane counts
    // twice. No unit comes from more than three UTF-8 bytes, so a name over 360 bytes would fail
    // the second test too; the first only rejects it before converting.
    if (draft.name.empty() || draft.name.size() > 360 || Platform::Utf8ToUtf16(draft.name).size() > 120)
        return CliSession::Fail(CliSession::kUsage, "a macro name has 1 to 120 characters");
    std::string error;
    const auto parsed = ParseMacroSteps(steps, error);
    if (!parsed)
        return CliSession::Fail(CliSession::kUsage, error);
    draft.steps = *parsed;
    int id = 0;
    // SaveMacro fills id, which is printed only when saving succeeded.
    if (const OperationResult saved = session.Controller().SaveMacro(draft, id); !saved)
        return CliSession::Report(saved);
    session.Out().Field("id", Int(id));
    return CliSession::kOk;
}

} // namespace

// Any subcommand, even a misspelled one, needs the store before the words are matched, so it fails
// with kFailed when the store is unavailable; no arguments at all go straight to the usage
// message.
int RunMacro(CliSession& session, const std::vector<std::string>& arguments)
{
    if (!arguments.empty() && !session.RequireStore())
        return CliSession::kFailed;
    if (arguments.size() == 1 && arguments[0] == "list")
        return ListMacros(session);
    if (arguments.size() == 2 && arguments[0] == "show")
        return ShowMacro(session, arguments[1]);
    if (arguments.size() == 2 && arguments[0] == "delete")
        return DeleteMacro(session, arguments[1]);
    if (arguments.size() >= 2 && arguments[0] == "add")
        return AddMacro(session, arguments);
    return CliSession::Fail(CliSession::kUsage,
        "usage: vantorctl macro list | show ID | delete ID | add NAME --steps STEPS [--repeat N] [--repeat-delay MS]");
}

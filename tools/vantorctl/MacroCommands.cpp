// macro: the stored macros and their steps.
#include "tools/vantorctl/CliSession.h"
#include "tools/vantorctl/Commands.h"

#include "platform/core/Text.h"

namespace {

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

} // namespace

int RunMacro(CliSession& session, const std::vector<std::string>& arguments)
{
    if (!arguments.empty() && !session.RequireStore())
        return CliSession::kFailed;
    if (arguments.size() == 1 && arguments[0] == "list")
        return ListMacros(session);
    if (arguments.size() == 2 && arguments[0] == "show")
        return ShowMacro(session, arguments[1]);
    return CliSession::Fail(CliSession::kUsage, "usage: vantorctl macro list | macro show ID");
}

// key: the key assignments of the current profile.
#include "tools/vantorctl/CliSession.h"
#include "tools/vantorctl/Commands.h"

#include "vantordriver/keys/KeyActions.h"
#include "vantordriver/shell/Texts.h"

#include <cstdio>

namespace {

std::string CategoryName(int macroType)
{
    const ActionCategory* category = FindActionCategory(macroType);
    return category ? GetText(category->textId) : "macro type " + std::to_string(macroType);
}

std::string KeyCodeText(int code)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", code);
    return text;
}

int ListKeys(CliSession& session)
{
    if (!session.RequireStore())
        return CliSession::kFailed;
    VantorController& controller = session.Controller();
    std::vector<KeyAssignmentRecord> assignments;
    controller.Store().ListKeyAssignments(controller.CurrentProfile(), assignments);
    std::vector<std::vector<Output::Value>> rows;
    for (const KeyAssignmentRecord& assignment : assignments)
        rows.push_back({ Text(KeyCodeText(assignment.keyCode)), Text(CategoryName(assignment.macroType)),
            Int(assignment.macroType), Int(assignment.macroValue), Int(assignment.macroValue2),
            Text(assignment.macroDesc) });
    session.Out().Field("profile", Int(controller.CurrentProfile()));
    session.Out().Table("keys", { "code", "category", "type", "value", "value2", "description" }, std::move(rows));
    return CliSession::kOk;
}

} // namespace

int RunKey(CliSession& session, const std::vector<std::string>& arguments)
{
    if (arguments.size() == 1 && arguments[0] == "list")
        return ListKeys(session);
    return CliSession::Fail(CliSession::kUsage, "usage: vantorctl key list");
}

// key: the key assignments of the current profile.
#include "tools/vantorctl/CliSession.h"
#include "tools/vantorctl/Commands.h"
#include "tools/vantorctl/KeyActionArgument.h"

#include "vantordriver/keys/KeyOperations.h"
#include "vantordriver/keys/KeyActions.h"
#include "vantordriver/keys/KeyCodes.h"
#include "vantordriver/keys/KeyNames.h"
#include "vantordriver/shell/Texts.h"

#include <cstdio>

namespace {

// Falls back to "macro type N" when FindActionCategory knows no such type.
std::string CategoryName(int macroType)
{
    const ActionCategory* category = FindActionCategory(macroType);
    return category ? GetText(category->textId) : "macro type " + std::to_string(macroType);
}

// The key as the capture box would name it; codes of the keyboards' own keys have none.
std::string KeyName(int code)
{
    return KeyNameFromVirtualKey(VirtualKeyFromUsage(code), KeyNameUse::KeyCapture);
}

// Uppercase, at least two digits: 4 gives "0x04" and 224 gives "0xE0".
std::string KeyCodeText(int code)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", code);
    return text;
}

// Needs the store but not an attached keyboard, and reads the assignments of the controller's
// current profile, showing the raw type and values next to their names.
int ListKeys(CliSession& session)
{
    if (!session.RequireStore())
        return CliSession::kFailed;
    VantorController& controller = session.Controller();
    std::vector<KeyAssignmentRecord> assignments;
    controller.Store().ListKeyAssignments(controller.CurrentProfile(), assignments);
    std::vector<std::vector<Output::Value>> rows;
    for (const KeyAssignmentRecord& assignment : assignments)
        rows.push_back({ Text(KeyCodeText(assignment.keyCode)), Text(KeyName(assignment.keyCode)),
            Text(CategoryName(assignment.macroType)),
            Int(assignment.macroType), Int(assignment.macroValue), Int(assignment.macroValue2),
            Text(assignment.macroDesc) });
    session.Out().Field("profile", Int(controller.CurrentProfile()));
    session.Out().Table("keys", { "code", "key", "category", "type", "value", "value2", "description" }, std::move(rows));
    return CliSession::kOk;
}

// The code's syntax is checked first, as a usage error, before any device is touched. Next the
// keyboard, store and layout must be ready, and the key must exist in the layout and have a
// key-table place. Only then is the action parsed, so a bad action with no keyboard reports the
// missing keyboard.
int SetKey(CliSession& session, const std::string& codeText, const std::string& actionText)
{
    const std::optional<int> code = ParseKeyCode(codeText);
    if (!code)
        return CliSession::Fail(CliSession::kUsage, "a key code is a HID usage in hex (e.g. 0x04 for A), not '" + codeText + "'");
    if (!session.RequireKeyboard() || !session.RequireStore() || !session.RequireLayout())
        return CliSession::kFailed;
    VantorController& controller = session.Controller();
    if (!controller.CustomLight().Keys().HasKey(*code))
        return CliSession::Fail(CliSession::kFailed, "the keyboard has no key with code " + KeyCodeText(*code));
    if (!KeyTakesAssignment(controller.DeviceType(), controller.Slots(), *code))
        return CliSession::Fail(CliSession::kFailed,
            "the key " + KeyName(*code) + " (" + KeyCodeText(*code) + ") cannot be reassigned on this keyboard: it has no place in its key table");
    std::string error;
    const std::optional<KeyAssignmentRecord> assignment = ParseKeyAction(actionText, controller.Store(), error);
    if (!assignment)
        return CliSession::Fail(error.rfind("there is no macro", 0) == 0 ? CliSession::kFailed : CliSession::kUsage, error);
    // Output is written only after AssignKey succeeds; a failed result goes straight to Report.
    if (const OperationResult assigned = controller.AssignKey(*code, *assignment); !assigned)
        return CliSession::Report(assigned);
    session.Out().Field("code", Text(KeyCodeText(*code)));
    session.Out().Field("category", Text(CategoryName(assignment->macroType)));
    session.Out().Field("description", Text(assignment->macroDesc));
    return CliSession::kOk;
}

} // namespace

// Only the exact shapes "list" and "set CODE ACTION" are accepted; anything else prints the usage.
int RunKey(CliSession& session, const std::vector<std::string>& arguments)
{
    if (arguments.size() == 1 && arguments[0] == "list")
        return ListKeys(session);
    if (arguments.size() == 3 && arguments[0] == "set")
        return SetKey(session, arguments[1], arguments[2]);
    return CliSession::Fail(CliSession::kUsage, "usage: vantorctl key list | key set CODE ACTION");
}

// profile, light, locks, reset: the profile menu, the Light page, the game-lock switches
// and the Reset button.
#include "tools/vantorctl/CliSession.h"
#include "tools/vantorctl/Commands.h"

#include "platform/core/Text.h"
#include "vantordriver/device/DeviceTypes.h"
#include "vantordriver/lighting/LightModeCatalog.h"
#include "vantordriver/shell/Texts.h"

#include <algorithm>
#include <cctype>

namespace {

// Compares whole strings case-insensitively, byte by byte through tolower; strings of different
// length never match.
bool SameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Accepts ASCII digits only, so signs, spaces and the empty string are rejected before the lenient
// parse runs.
bool IsDecimal(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Falls back to "this keyboard" for a device type the table does not know.
std::string ModelTitle(int deviceType)
{
    const DeviceTypeInfo* info = FindDeviceType(deviceType);
    return info ? std::string(info->title) : "this keyboard";
}

// What the window's message boxes said during a command, as its message.
void ReportToasts(CliSession& session, size_t from)
{
    // Reports only the toasts added after the count recorded in 'from', so messages from before
    // the command stay out of the output.
    const std::vector<int>& toasts = session.View().toasts;
    for (size_t i = from; i < toasts.size(); ++i)
        session.Out().Message(GetText(toasts[i]));
}

int ShowOrChooseProfile(CliSession& session, const std::vector<std::string>& arguments)
{
    VantorController& controller = session.Controller();
    // Usage is checked before the keyboard is needed: anything other than one decimal argument
    // from 1 to 5 fails, for example "0", "6", "+2" or two arguments.
    if (!arguments.empty()
        && (arguments.size() != 1 || !IsDecimal(arguments[0]) || Platform::ParseLenientInt(arguments[0]) < 1
            || Platform::ParseLenientInt(arguments[0]) > 5))
        return CliSession::Fail(CliSession::kUsage, "profile takes a number from 1 to 5");
    if (!session.RequireKeyboard())
        return CliSession::kFailed;
    if (arguments.empty()) {
        session.Out().Field("profile", Int(controller.CurrentProfile()));
        return CliSession::kOk;
    }
    const int profile = Platform::ParseLenientInt(arguments[0]);
    // The model's own limit is checked after the general 1 to 5 range. An offered count of 0 means
    // a single profile, so every choice fails there.
    const int offered = VantorController::ProfilesOffered(controller.DeviceType());
    // Takes the toast count before the change, so ReportToasts shows only what choosing the
    // profile raised.
    const size_t toasts = session.View().toasts.size();
    if (profile > offered)
        return CliSession::Fail(CliSession::kFailed,
            offered == 0 ? "the " + ModelTitle(controller.DeviceType()) + " has a single profile"
                         : "the " + ModelTitle(controller.DeviceType()) + " has profiles 1 to " + std::to_string(offered));
    // The store is needed only to change the profile, not to show the current one.
    if (!session.RequireStore())
        return CliSession::kFailed;
    if (const OperationResult chosen = controller.ChooseProfile(profile); !chosen)
        return CliSession::Report(chosen);
    // The profile is read back from the controller instead of echoing the argument.
    session.Out().Field("profile", Int(controller.CurrentProfile()));
    ReportToasts(session, toasts);
    return CliSession::kOk;
}

int ListLightModes(CliSession& session)
{
    if (!session.RequireKeyboard())
        return CliSession::kFailed;
    std::vector<std::vector<Output::Value>> rows;
    for (const LightModeEntry& entry : LightModesOf(session.Controller().DeviceType()))
        rows.push_back({ Int(entry.mode), Text(GetText(entry.textId)) });
    session.Out().Table("modes", { "mode", "name" }, std::move(rows));
    return CliSession::kOk;
}

int ChooseLightMode(CliSession& session, const std::string& wanted)
{
    VantorController& controller = session.Controller();
    if (!session.RequireKeyboard())
        return CliSession::kFailed;
    // Two H70 effects share the name "Rainbow_wheel"; a name picks the first, a number
    // either.
    std::optional<int> mode;
    // The first matching entry wins, either by number when the argument is all digits or by its
    // English name with case ignored. The name therefore works whatever language the texts are
    // shown in.
    for (const LightModeEntry& entry : LightModesOf(controller.DeviceType()))
        if (!mode && ((IsDecimal(wanted) && Platform::ParseLenientInt(wanted) == entry.mode)
                || SameText(GetTextIn(kLanguageEnglish, entry.textId), wanted)))
            mode = entry.mode;
    if (!mode)
        return CliSession::Fail(CliSession::kFailed,
            "the " + ModelTitle(controller.DeviceType()) + " has no light mode '" + wanted + "' (see light list)");
    if (!session.RequireStore())
        return CliSession::kFailed;
    if (const OperationResult chosen = controller.LightModes().ChooseMode(*mode); !chosen)
        return CliSession::Report(chosen);
    const LightModeEntry* entry = FindLightMode(controller.DeviceType(), *mode);
    session.Out().Field("mode", Int(*mode));
    // The name is given in the current text language, or null when the model's table lacks the
    // mode.
    session.Out().Field("name", entry ? Output::Value(Text(GetText(entry->textId))) : nullptr);
    return CliSession::kOk;
}

// What the Reset button returns to the defaults on a model, and what it leaves alone.
struct ResetReport {
    // The profiles the reset touches, as text such as "1-5" or a single number.
    std::string profiles;
    // The light mode the model returns to after a reset.
    int lightMode = 1;
    std::string cleared;
    std::string kept;
};

// Builds a fixed description per model before the reset runs. The default branch covers only the
// current profile, so profile 3 gives "3" and "key assignments of profile 3".
ResetReport ReportOfReset(int deviceType, int currentProfile)
{
    switch (deviceType) {
    case DeviceType::kQt60:
        return { "1-5", 1,
            "key assignments of every profile, every stored key colour (user lights' too), the keyboard's macro slots",
            "stored macros, the user lights' names, music settings" };
    case DeviceType::kH70:
        return { "1-5", 11, "key assignments of every profile, every macro, custom colour slots 1-5 on the keyboard",
            "game locks, user lights, music settings" };
    default:
        return { std::to_string(currentProfile), 1,
            "key assignments of profile " + std::to_string(currentProfile) + ", every macro",
            deviceType == DeviceType::kQt60E ? "game locks, user lights, music settings" : "user lights, music settings" };
    }
}

} // namespace

int RunProfile(CliSession& session, const std::vector<std::string>& arguments)
{
    return ShowOrChooseProfile(session, arguments);
}

int RunLight(CliSession& session, const std::vector<std::string>& arguments)
{
    if (arguments.size() == 1 && arguments[0] == "list")
        return ListLightModes(session);
    if (arguments.size() == 1)
        return ChooseLightMode(session, arguments[0]);
    return CliSession::Fail(CliSession::kUsage, "usage: vantorctl light list | light MODE");
}

// Every argument is parsed before any lock is set, so one bad argument changes nothing. Each
// argument takes the form name=0 or name=1.
int RunLocks(CliSession& session, const std::vector<std::string>& arguments)
{
    VantorController& controller = session.Controller();
    if (!session.RequireStore())
        return CliSession::kFailed;
    const std::pair<const char*, GameLock> names[] = {
        { "win", GameLock::WindowsKey }, { "alttab", GameLock::AltTab }, { "altf4", GameLock::AltF4 }
    };
    std::vector<std::pair<GameLock, bool>> changes;
    for (const std::string& argument : arguments) {
        const size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const std::string value = equals == std::string::npos ? std::string() : argument.substr(equals + 1);
        const auto found = std::find_if(std::begin(names), std::end(names), [&](const auto& n) { return name == n.first; });
        // A missing '=' leaves value empty, which fails the 0/1 test just as "win=2" does.
        if (found == std::end(names) || (value != "0" && value != "1"))
            return CliSession::Fail(CliSession::kUsage, "locks takes win=0|1, alttab=0|1, altf4=0|1, not '" + argument + "'");
        changes.emplace_back(found->second, value == "1");
    }
    // Locks are set in argument order, and a duplicate name applies after the earlier one. The
    // first refusal stops the rest, so earlier locks may already be changed.
    for (const auto& [lock, locked] : changes)
        if (const OperationResult set = controller.SetGameLock(lock, locked); !set)
            return CliSession::Report(set);
    // The report shows all three locks as the controller holds them afterwards, not only the ones
    // given.
    const GameLocks& locks = controller.CurrentGameLocks();
    session.Out().Field("profile", Int(controller.CurrentProfile()));
    session.Out().Field("win", locks.windowsKey);
    session.Out().Field("alttab", locks.altTab);
    session.Out().Field("altf4", locks.altF4);
    return CliSession::kOk;
}

int RunReset(CliSession& session, const std::vector<std::string>& arguments)
{
    if (!arguments.empty())
        return CliSession::Fail(CliSession::kUsage, "reset takes no arguments");
    if (!session.RequireKeyboard() || !session.RequireStore())
        return CliSession::kFailed;
    VantorController& controller = session.Controller();
    // The report is built before the reset because the default branch depends on the profile that
    // is current at that moment.
    const ResetReport report = ReportOfReset(controller.DeviceType(), controller.CurrentProfile());
    const size_t toasts = session.View().toasts.size();
    if (const OperationResult reset = controller.ResetConfiguration(); !reset)
        return CliSession::Report(reset);
    ReportToasts(session, toasts);
    // If the model's table lacks the reset light mode, the name field is null.
    const LightModeEntry* entry = FindLightMode(controller.DeviceType(), report.lightMode);
    Output& out = session.Out();
    out.Field("profiles", Text(report.profiles));
    out.Field("light_mode", Int(report.lightMode));
    out.Field("light_mode_name", entry ? Output::Value(Text(GetText(entry->textId))) : nullptr);
    out.Field("cleared", Text(report.cleared));
    out.Field("kept", Text(report.kept));
    out.Field("profile", Int(controller.CurrentProfile()));
    return CliSession::kOk;
}

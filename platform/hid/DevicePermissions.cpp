/*
 * Finds the matching HID nodes this user cannot open and builds the udev-rule advice and pkexec
 * command for them, then starts that command and interprets how it ended.
 * FindInaccessibleInterfaces walks Enumerate() and tries one HidDevice open per node.
 * UdevRuleInstall renders the command for a person to read. StartCommand spawns the command
 * without waiting for it. The caller passes waitpid's status to CommandEnded, which maps pkexec's
 * exit codes to outcomes and logs every failure.
 */
#include "platform/hid/DevicePermissions.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/hid/Enumerate.h"
#include "platform/hid/HidDevice.h"

#include <cstring>
#include <set>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace Platform::Hid {
namespace {

constexpr const char* kRuleFile = "60-vantor.rules";
constexpr const char* kHelperFile = "vantor-udev-setup";
constexpr const char* kPolkitLauncher = "pkexec";
// These are pkexec's exit statuses for a dismissed dialog and a refused authorisation.
// CommandEnded reads them so only when the program is pkexec.
constexpr int kPkexecDismissed = 126;
constexpr int kPkexecNotAuthorised = 127;

// Matches on vendor and product id only, so an empty list matches nothing.
bool IsOneOf(const InterfaceInfo& info, const std::vector<UsbDeviceId>& devices)
{
    for (const UsbDeviceId& id : devices)
        if (info.vendorId == id.vendorId && info.productId == id.productId)
            return true;
    return false;
}

// Plain words and paths pass as they are; anything else goes in single quotes.
std::string Quoted(const std::string& word)
{
    // For example, /opt/app/vantor-udev-setup stays bare and an empty word becomes ''. The word
    // it's becomes 'it'\''s: the quote is closed, an escaped quote is added, and the quote is
    // reopened.
    const bool plain = !word.empty()
        && word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+=:,@")
            == std::string::npos;
    if (plain)
        return word;
    std::string quoted = "'";
    for (char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace

std::vector<std::string> FindInaccessibleInterfaces(const std::vector<UsbDeviceId>& devices)
{
    std::vector<std::string> denied;
    // The collections of one node share its permissions: one attempt per node.
    std::set<std::string> triedNodes;
    for (const InterfaceInfo& info : Enumerate()) {
        // The node is the text after the last '#', such as hidraw3. With no '#', rfind gives npos,
        // and npos + 1 wraps to 0, so the whole name becomes the key. insert's second is false for
        // a node already tried.
        if (!IsOneOf(info, devices) || !triedNodes.insert(info.name.substr(info.name.rfind('#') + 1)).second)
            continue;
        HidDevice interface;
        // Only a failed open flagged as permission denied is reported. Absent or otherwise failing
        // nodes are skipped, and the handle is dropped at the end of each iteration.
        if (interface.Open(info.name) != HidStatus::Ok && interface.PermissionDenied())
            denied.push_back(info.name);
    }
    return denied;
}

std::string UdevRuleInstall::CommandText() const
{
    std::string text;
    for (const std::string& word : command)
        text += (text.empty() ? "" : " ") + Quoted(word);
    return text;
}

std::string UdevRuleInstall::Advice(const std::vector<std::string>& interfaces) const
{
    std::string names;
    for (const std::string& name : interfaces)
        names += (names.empty() ? "" : ", ") + name;
    return "no permission to open " + names + "; the udev rule " + rulePath
        + " gives the user at the seat access: install it with '" + CommandText() + "'";
}

UdevRuleInstall UdevRuleInstallIn(const std::string& programFolder)
{
    // Both paths are joined to the program folder. The helper path is pkexec's only argument, so
    // the command has exactly two words.
    return { JoinPath(programFolder, kRuleFile), { kPolkitLauncher, JoinPath(programFolder, kHelperFile) } };
}

pid_t StartCommand(const std::vector<std::string>& command, std::string& error)
{
    if (command.empty()) {
        error = "no command";
        return -1;
    }
    // posix_spawnp takes a null-terminated char* array. The const_casts point into command's
    // strings, which outlive the call.
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawnp returns an error number rather than setting errno, so strerror is given that
    // value. argv[0] is looked up on PATH.
    if (const int failure = ::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ); failure != 0) {
        error = command[0] + ": " + std::strerror(failure);
        Log(LogLevel::Warning, "hid", "installing the udev rule failed: %s", error.c_str());
        return -1;
    }
    return child;
}

CommandOutcome CommandEnded(const std::vector<std::string>& command, int waitStatus, std::string& error)
{
    // Only a normal exit with status 0 is success. Every other case fills error and is logged once
    // at the end.
    if (WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == 0)
        return CommandOutcome::Done;
    const std::string program = command.empty() ? std::string("the command") : command[0];
    // Statuses 126 and 127 get their pkexec meanings only when pkexec was the program. Another
    // program's 126 falls through to the generic status message.
    const bool polkit = program == kPolkitLauncher;
    CommandOutcome outcome = CommandOutcome::Failed;
    if (!WIFEXITED(waitStatus)) {
        error = program + " ended by signal " + std::to_string(WTERMSIG(waitStatus));
    } else if (polkit && WEXITSTATUS(waitStatus) == kPkexecDismissed) {
        error = "the administrator's consent was not given";
        outcome = CommandOutcome::Dismissed;
    } else if (polkit && WEXITSTATUS(waitStatus) == kPkexecNotAuthorised) {
        error = "not authorised to install the udev rule";
        outcome = CommandOutcome::NotAuthorised;
    } else {
        error = program + " ended with status " + std::to_string(WEXITSTATUS(waitStatus));
    }
    Log(LogLevel::Warning, "hid", "installing the udev rule failed: %s", error.c_str());
    return outcome;
}

} // namespace Platform::Hid

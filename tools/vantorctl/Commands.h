#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

class CliSession;

// One command of vantorctl: its word, how it is called, what it does, the options of
// its own (each takes a value), and what it works on.
struct CliCommand {
    enum class Needs {
        Nothing, // runs without keyboard, store or settings
        AnyKeyboards, // every keyboard attached (devices)
        OneKeyboard, // the keyboard, its store and settings; several need --device
    };

    const char* name;
    const char* usage;
    const char* summary;
    Needs needs;
    std::vector<std::string_view> options;
    int (*run)(CliSession& session, const std::vector<std::string>& arguments);
};

std::span<const CliCommand> CliCommands();
const CliCommand* FindCliCommand(const std::string& name);
bool OffersOption(const CliCommand& command, std::string_view option);

// The commands, by group; each returns the program's exit status. The arguments are
// the command's words, then its options as name and value.
int RunDevices(CliSession& session, const std::vector<std::string>& arguments);
int RunStatus(CliSession& session, const std::vector<std::string>& arguments);
int RunDescriptor(CliSession& session, const std::vector<std::string>& arguments);
int RunKey(CliSession& session, const std::vector<std::string>& arguments);
int RunMacro(CliSession& session, const std::vector<std::string>& arguments);
int RunProfile(CliSession& session, const std::vector<std::string>& arguments);
int RunLight(CliSession& session, const std::vector<std::string>& arguments);
int RunLocks(CliSession& session, const std::vector<std::string>& arguments);
int RunReset(CliSession& session, const std::vector<std::string>& arguments);
int RunUserLight(CliSession& session, const std::vector<std::string>& arguments);
int RunMusic(CliSession& session, const std::vector<std::string>& arguments);
int RunHelp(CliSession& session, const std::vector<std::string>& arguments);

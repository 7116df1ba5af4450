#pragma once

#include <span>
#include <string>
#include <vector>

class CliSession;

// One command of vantorctl: its word, how it is called, what it does, and whether it
// works on the keyboard and store (the session is started first) or needs neither.
struct CliCommand {
    const char* name;
    const char* usage;
    const char* summary;
    bool needsSession;
    int (*run)(CliSession& session, const std::vector<std::string>& arguments);
};

std::span<const CliCommand> CliCommands();
const CliCommand* FindCliCommand(const std::string& name);

// The commands, by group; each returns the program's exit status.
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

// vantorctl: the suite's command-line front end.
#include "platform/core/KnownFolders.h"
#include "platform/core/SettingsStore.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* kVersion = "1.0.0";

int Usage(FILE* out)
{
    std::fputs("usage: vantorctl [--version] [--help] <command>\n"
               "\n"
               "commands:\n"
               "  paths      where the suite keeps its programs, settings and data\n",
        out);
    return out == stdout ? 0 : 2;
}

int ShowPaths()
{
    std::printf("application  %s\n", Platform::ApplicationFolder().c_str());
    std::printf("settings     %s\n", Platform::SettingsKey::Folder().c_str());
    std::printf("data         %sVantor Files/\n", Platform::DocumentsFolder().c_str());
    std::printf("runtime      %s\n", Platform::RuntimeFolder().c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage(stderr);
    const std::string command = argv[1];
    if (command == "--help" || command == "-h")
        return Usage(stdout);
    if (command == "--version") {
        std::printf("vantorctl %s\n", kVersion);
        return 0;
    }
    if (command == "paths")
        return ShowPaths();
    std::fprintf(stderr, "vantorctl: unknown command '%s' (see vantorctl --help)\n", command.c_str());
    return 2;
}

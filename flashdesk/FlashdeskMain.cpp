// Flashdesk: writes the firmware image it carries (or one given as an Intel HEX file)
// into keyboards through their boot loader, from its window or as a batch that needs
// no display.
#include "flashdesk/BatchRun.h"
#include "flashdesk/FlashdeskOptions.h"
#include "flashdesk/window/WindowRun.h"

#include <cstdio>

int main(int argc, char** argv)
{
    const Flashdesk::ParsedOptions parsed = Flashdesk::ParseFlashdeskOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fprintf(stderr, "Flashdesk: %s\n%s", parsed.error.c_str(), Flashdesk::FlashdeskUsage().c_str());
        return 2;
    }
    switch (parsed.options->mode) {
    case Flashdesk::ProgramMode::Help:
        std::fputs(Flashdesk::FlashdeskUsage().c_str(), stdout);
        return 0;
    case Flashdesk::ProgramMode::HexToBin:
        return Flashdesk::RunHexToBin(*parsed.options);
    case Flashdesk::ProgramMode::Batch:
        return Flashdesk::RunBatch(*parsed.options);
    case Flashdesk::ProgramMode::Window:
        break;
    }
    return Flashdesk::RunWindow(*parsed.options);
}

#pragma once

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

// For benchmarks that need an X server: without a display, the program runs itself
// again under xvfb-run, with a screen of 1280 × 1024 at 24 bits. Returns only where
// there is a display already (true) or xvfb-run could not be started (false).
inline bool RunUnderXvfbWithoutDisplay(int argc, char** argv)
{
    const char* display = std::getenv("DISPLAY");
    if ((display && *display) || std::getenv("VANTOR_BENCH_UNDER_XVFB"))
        return true;
    setenv("VANTOR_BENCH_UNDER_XVFB", "1", 1);
    std::vector<char*> command { const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
        const_cast<char*>("-screen 0 1280x1024x24") };
    command.insert(command.end(), argv, argv + argc);
    command.push_back(nullptr);
    execvp(command[0], command.data());
    std::perror("xvfb-run");
    return false;
}

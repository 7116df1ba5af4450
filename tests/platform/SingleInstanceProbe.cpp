// Plays one start of a single-instance program for the tests: the first start prints
// "first" and then "activated" each time a later start asks for it; a later start
// prints "second" and exits 0 after asking the first to come forward.
#include "platform/core/SingleInstance.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    Platform::SingleInstance instance(argc > 1 ? argv[1] : "VantorProbe");
    if (!instance.Acquire()) {
        std::puts("second");
        return instance.RequestActivation() ? 0 : 3;
    }
    instance.Listen([] {
        std::puts("activated");
        std::fflush(stdout);
    });
    std::puts("first");
    std::fflush(stdout);
    // Run until the test closes our standard input.
    char c;
    while (::read(0, &c, 1) > 0) {
    }
    return 0;
}

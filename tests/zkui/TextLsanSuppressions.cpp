// Allocations that fontconfig, cairo and pixman keep for the life of the process once
// text has been drawn (the font configuration with the program's own fonts, glyph and
// pattern caches). Nobody frees them by design; they are not leaks of the suite.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libcairo.so\n"
           "leak:libpixman-1.so\n";
}

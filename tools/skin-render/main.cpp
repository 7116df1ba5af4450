// skin-render: draws the skin images listed in the skin table, or the contact sheet of
// the rendered set.
//
//   skin-render --table FILE --layout FILE --out FOLDER NAME...   renders the named rows
//   skin-render --table FILE --out FOLDER --contact-sheet PNG      one review picture
#include "tools/skin-render/ContactSheet.h"
#include "tools/skin-render/SkinRenderer.h"
#include "tools/skin-render/SkinTable.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Filled from the command line. names collects, in order, every word that is not an option; these
// are the table rows to render.
struct Options {
    std::string table;
    std::string layout;
    std::string out;
    std::string contactSheet;
    std::vector<std::string> names;
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        // Takes the word after the option as its value and moves i past it. An option at the end
        // of the line fails instead, so "--out" with nothing after it is a usage error.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc)
                return false;
            into = argv[++i];
            return true;
        };
        bool ok = true;
        if (argument == "--table")
            ok = value(options.table);
        else if (argument == "--layout")
            ok = value(options.layout);
        else if (argument == "--out")
            ok = value(options.out);
        else if (argument == "--contact-sheet")
            ok = value(options.contactSheet);
        else if (argument.starts_with("--"))
            ok = false;
        else
            options.names.push_back(argument);
        // An unknown "--" option or a missing value stops parsing at once, and main then prints
        // the usage.
        if (!ok)
            return false;
    }
    // Both modes need --table and --out. With --contact-sheet nothing more is needed; otherwise
    // --layout and at least one name are required. Names and --layout given alongside
    // --contact-sheet are accepted but not used.
    return !options.table.empty() && !options.out.empty() &&
           (!options.contactSheet.empty() || (!options.layout.empty() && !options.names.empty()));
}

bool ReadText(const std::string& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    text = contents.str();
    // Only the file stream's state is checked. A file that cannot be opened leaves it failed, so a
    // missing layout file is reported instead of being read as empty text.
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << "usage: skin-render --table FILE --layout FILE --out FOLDER NAME...\n"
                     "       skin-render --table FILE --out FOLDER --contact-sheet PNG\n";
        // Status 2 means a usage mistake, 1 means any later failure, and 0 means success.
        return 2;
    }
    SkinTable table = ReadSkinTable(options.table);
    if (!table.error.empty()) {
        std::cerr << "skin-render: " << table.error << "\n";
        return 1;
    }
    // The contact sheet needs only the table and the output folder, so this branch returns before
    // the layout file is read.
    if (!options.contactSheet.empty()) {
        std::string error = MakeContactSheet(table, options.out, options.contactSheet);
        if (!error.empty())
            std::cerr << "skin-render: " << error << "\n";
        return error.empty() ? 0 : 1;
    }
    LookContext context;
    if (!ReadText(options.layout, context.layoutText)) {
        std::cerr << "skin-render: " << options.layout << ": cannot be read\n";
        return 1;
    }
    // Each name is handled on its own. A name that is not in the table, or a render that fails, is
    // reported and counted, and the remaining names still run.
    int failures = 0;
    for (const std::string& name : options.names) {
        const SkinEntry* entry = table.Find(name);
        std::string error = entry ? RenderSkin(*entry, context, options.out) : name + ": not in the table";
        if (!error.empty()) {
            std::cerr << "skin-render: " << error << "\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

/*
 * Manages per-user autostart desktop entries in the autostart folder under ConfigFolder. Set
 * builds an entry whose Exec line comes from ExecValueFor and writes it with WriteFileAtomically.
 * Remove unlinks the entry. Query reads the entry back, takes the first Exec line of the [Desktop
 * Entry] group and turns it back into the program with ProgramFromExec. Every public call checks
 * the name with IsValidEntryName first.
 */
#include "platform/core/Autostart.h"

#include "platform/core/Files.h"
#include "platform/core/KnownFolders.h"

#include <cerrno>
#include <sstream>
#include <unistd.h>

namespace Platform {
namespace {

// Rejecting a leading '.' rules out ".", ".." and hidden files. Rejecting '/' keeps the entry
// inside the autostart folder. Rejecting newlines keeps the name from breaking the "Name=" line.
bool IsValidEntryName(std::string_view name)
{
    return !name.empty() && name[0] != '.' && name.find_first_of("/\n\r") == std::string_view::npos;
}

// Undoes ExecValueFor: desktop-file string escapes, then the Exec quoting, then "%%".
std::string ProgramFromExec(std::string_view exec)
{
    // The first pass turns "\\" back into '\' and \s, \n, \t, \r into their characters; any other
    // escaped character stands for itself. For example, "/opt/a b\\$" becomes "/opt/a b\$".
    std::string unescaped;
    for (size_t i = 0; i < exec.size(); ++i) {
        if (exec[i] == '\\' && i + 1 < exec.size()) {
            const char next = exec[++i];
            unescaped += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
        } else {
            unescaped += exec[i];
        }
    }

    std::string program;
    bool quoted = false;
    // The second pass undoes the Exec quoting. Continuing the example, the quotes toggle quoted
    // mode, the quoted backslash yields '$' and the quoted space is kept, giving /opt/a b$.
    for (size_t i = 0; i < unescaped.size(); ++i) {
        const char c = unescaped[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (quoted && c == '\\' && i + 1 < unescaped.size()) {
            program += unescaped[++i];
        } else if (!quoted && c == ' ') {
            // Only an unquoted space ends the program, so any arguments in a hand-edited entry are
            // ignored.
            break; // the first argument is the program
        } else if (c == '%' && i + 1 < unescaped.size() && unescaped[i + 1] == '%') {
            program += '%';
            ++i;
        } else {
            program += c;
        }
    }
    return program;
}

} // namespace

std::string Autostart::EntryPath(std::string_view name)
{
    return ConfigFolder() + "autostart/" + std::string(name) + ".desktop";
}

// Worked example: /opt/a b$ first becomes "/opt/a b\$" and then, once the backslash is doubled,
// "/opt/a b\\$".
std::string Autostart::ExecValueFor(std::string_view program)
{
    // Exec rules: an argument with reserved characters is quoted, and inside quotes
    // '"', '`', '$' and '\' take a backslash. A literal '%' is written "%%".
    std::string quoted = "\"";
    for (char c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
        if (c == '%')
            quoted += '%';
    }
    quoted += '"';

    // The value is also a desktop-file string, where '\' itself is escaped.
    std::string value;
    for (char c : quoted) {
        if (c == '\\')
            value += "\\\\";
        else if (c == '\n')
            value += "\\n";
        else if (c == '\r')
            value += "\\r";
        else
            value += c;
    }
    return value;
}

bool Autostart::Set(std::string_view name, std::string_view program)
{
    // The folder is created on demand, so the first Set works on a fresh account.
    if (!IsValidEntryName(name) || !MakeDirectoryPath(ConfigFolder() + "autostart"))
        return false;
    std::string entry = "[Desktop Entry]\n"
                        "Type=Application\n"
                        "Name=" + std::string(name) + "\n"
                        "Exec=" + ExecValueFor(program) + "\n"
                        "Terminal=false\n"
                        "X-GNOME-Autostart-enabled=true\n";
    return WriteFileAtomically(EntryPath(name), entry);
}

bool Autostart::Remove(std::string_view name)
{
    if (!IsValidEntryName(name))
        return false;
    // ENOENT counts as success because the goal is that no entry is left.
    return ::unlink(EntryPath(name).c_str()) == 0 || errno == ENOENT;
}

std::optional<std::string> Autostart::Query(std::string_view name)
{
    if (!IsValidEntryName(name))
        return std::nullopt;
    const auto content = ReadWholeFile(EntryPath(name));
    if (!content)
        return std::nullopt;
    std::istringstream lines(*content);
    bool inMainGroup = false;
    for (std::string line; std::getline(lines, line);) {
        // A group header switches the scan on or off, so an Exec key in another group, such as a
        // desktop action, is never used.
        if (!line.empty() && line[0] == '[')
            inMainGroup = line == "[Desktop Entry]";
        else if (inMainGroup && line.rfind("Exec=", 0) == 0)
            return ProgramFromExec(std::string_view(line).substr(5));
    }
    // The result is empty when the file exists but has no Exec line in the main group.
    return std::nullopt;
}

} // namespace Platform

/*
 * Stores each settings key as a small INI-style text file: a section header, then name=value
 * lines, with the default value's empty name written as "@". Reads parse the whole file into a
 * sorted map. Writes go through RewriteKey, which takes an flock on a sibling ".lock" file, reads
 * the file again, applies one edit and replaces the file whole with WriteFileAtomically. Escape
 * and Unescape keep backslashes, newlines, carriage returns and NUL bytes within one line, so
 * Parse undoes Serialise. The folder is shared state behind a mutex; UseSubfolder changes it only
 * for keys opened afterwards, since Open stores the full path.
 */
#include "platform/core/SettingsStore.h"

#include "platform/core/Files.h"
#include "platform/core/KnownFolders.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

namespace Platform {
namespace {

// On disk the default value is written under this name, as .reg files do.
constexpr std::string_view kDefaultValueName = "@";

using ValueMap = std::map<std::string, std::string, std::less<>>;

// Key names become file names. Refusing an empty name, a leading '.', and any character other than
// letters, digits, '_', '-', '.' and space keeps out '/' and hidden entries: "a/b" and ".x" fail,
// "my key.v2" passes.
bool IsValidKeyName(std::string_view name)
{
    if (name.empty() || name.size() > 128 || name[0] == '.')
        return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ' '))
            return false;
    return true;
}

// Value names become the text before '=' on a line. They may not contain '=', line breaks or NUL,
// nor start with a character Parse skips as a comment or section line. "@" is refused because it
// is the default value's spelling on disk, while the empty name (the default value itself) passes.
bool IsValidValueName(std::string_view name)
{
    if (name == kDefaultValueName || name.size() > 255)
        return false;
    if (!name.empty() && (name.front() == '#' || name.front() == ';' || name.front() == '['))
        return false;
    return name.find_first_of("=\n\r") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// Backslashes are doubled so Unescape can tell escapes from literals: a backslash followed by 'n'
// is stored as three characters, and a real newline as two.
std::string Escape(std::string_view value)
{
    std::string out;
    for (char c : value) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\0': out += "\\0"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Unescape(std::string_view value)
{
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end is kept as is. An unknown escape such as "\q" yields plain
        // "q", and a doubled backslash yields one.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[++i]) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case '0': out += '\0'; break;
        default: out += value[i];
        }
    }
    return out;
}

ValueMap Parse(std::string_view content)
{
    ValueMap values;
    std::istringstream lines { std::string(content) };
    for (std::string line; std::getline(lines, line);) {
        // Empty lines, '#' and ';' comments and section headers are skipped, so the section name
        // is never checked. Lines without '=' are dropped too.
        if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[')
            continue;
        // Only the first '=' splits the line, so a value may itself contain '='. A name that
        // appears twice keeps its later value.
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        std::string name = line.substr(0, equals);
        // "@" on disk maps back to the empty name of the default value.
        if (name == kDefaultValueName)
            name.clear();
        values[name] = Unescape(std::string_view(line).substr(equals + 1));
    }
    return values;
}

std::string Serialise(std::string_view section, const ValueMap& values)
{
    std::string out = "[" + std::string(section) + "]\n";
    // Names come out in map order, i.e. sorted, which is why Values reports them in name order.
    for (const auto& [name, value] : values)
        out += (name.empty() ? std::string(kDefaultValueName) : name) + "=" + Escape(value) + "\n";
    return out;
}

// A settings file holds a few short values; anything much larger was not written here.
constexpr size_t kMaxSettingsFileBytes = 1 << 20;

// The key's file, or nothing when it is missing or is no settings file: a FIFO, a device
// or an oversized file in its place is refused (and said so) rather than read.
std::optional<std::string> ReadKeyFile(const std::string& path)
{
    BoundedRead read = ReadRegularFile(path, kMaxSettingsFileBytes);
    // A missing file is the ordinary NotFound case and goes unlogged; any other reason for getting
    // no content is logged.
    if (!read.content && errno != ENOENT)
        Log(LogLevel::Warning, "settings", "%s", read.error.c_str());
    return std::move(read.content);
}

// Holds an exclusive advisory lock on the key's lock file for one read-modify-write.
// The lock file is never followed through a symlink, which could otherwise create or
// open a file anywhere the user may write.
class KeyLock {
public:
    // O_NOFOLLOW makes the open fail on a symlink. O_CLOEXEC keeps the descriptor out of spawned
    // children.
    explicit KeyLock(const std::string& keyPath)
        : m_fd(::open((keyPath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
    {
        if (m_fd < 0) {
            Log(LogLevel::Warning, "settings", "cannot use the lock file %s.lock: %s", keyPath.c_str(),
                std::strerror(errno));
            return;
        }
        // LOCK_EX waits until any other holder releases the lock; a signal that interrupts the
        // wait restarts it.
        while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    bool Held() const { return m_fd >= 0; }
    ~KeyLock()
    {
        // Closing the descriptor releases the flock. The .lock file itself stays on disk.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    KeyLock(const KeyLock&) = delete;
    KeyLock& operator=(const KeyLock&) = delete;

private:
    int m_fd;
};

// For key "Prefs" this is Folder() followed by "Prefs.ini"; Folder() already ends in the
// subfolder's '/' when one is set.
std::string KeyPath(std::string_view keyName) { return SettingsKey::Folder() + std::string(keyName) + ".ini"; }

// Changes one value of the key stored at path under the key's lock: reads its values,
// lets change edit them (a result other than Ok ends it with nothing stored) and
// stores them whole.
SettingsResult RewriteKey(const std::string& path, const std::string& section, std::string_view valueName,
    const std::function<SettingsResult(ValueMap&)>& change)
{
    // A key that was never opened has an empty path and reports NotFound without touching the
    // disk.
    if (path.empty())
        return SettingsResult::NotFound;
    KeyLock lock(path);
    if (!lock.Held())
        return SettingsResult::Failed;
    // Reading under the lock means a concurrent writer's change is included before editing.
    // Reading earlier would let two writers each start from the old file, and the later store
    // would drop the other's value.
    const auto content = ReadKeyFile(path);
    // A file removed since Open is not recreated here; the change reports NotFound.
    if (!content)
        return SettingsResult::NotFound;
    ValueMap values = Parse(*content);
    // A non-Ok result from change, such as Delete of an absent name, returns before writing, so
    // the file stays unchanged.
    if (const SettingsResult changed = change(values); changed != SettingsResult::Ok)
        return changed;
    if (!WriteFileAtomically(path, Serialise(section, values))) {
        Log(LogLevel::Warning, "settings", "cannot store the change of %s in %s", std::string(valueName).c_str(), path.c_str());
        return SettingsResult::Failed;
    }
    return SettingsResult::Ok;
}

} // namespace

namespace {

std::mutex g_subfolderLock;
std::string g_subfolder;

} // namespace

std::string SettingsKey::Folder()
{
    std::lock_guard lock(g_subfolderLock);
    return ConfigFolder() + "Vantor/" + g_subfolder;
}

void SettingsKey::UseSubfolder(const std::string& name)
{
    std::lock_guard lock(g_subfolderLock);
    // Appends a trailing '/' when missing: "demo" becomes "demo/", "demo/" stays, and "" stays
    // empty.
    g_subfolder = name.empty() || name.back() == '/' ? name : name + "/";
}

SettingsResult SettingsKey::Open(std::string_view keyName, SettingsKey& key)
{
    if (!IsValidKeyName(keyName))
        return SettingsResult::InvalidName;
    const std::string path = KeyPath(keyName);
    // Only existence is checked; the file is not read here. On any non-Ok result, key keeps its
    // previous path and section.
    if (::access(path.c_str(), F_OK) != 0)
        return SettingsResult::NotFound;
    key.m_path = path;
    key.m_section = keyName;
    return SettingsResult::Ok;
}

SettingsResult SettingsKey::Create(std::string_view keyName, SettingsKey& key)
{
    if (!IsValidKeyName(keyName))
        return SettingsResult::InvalidName;
    // An existing key opens as is, keeping its values.
    if (Open(keyName, key) == SettingsResult::Ok)
        return SettingsResult::Ok;
    if (!MakeDirectoryPath(Folder()))
        return SettingsResult::Failed;
    const std::string path = KeyPath(keyName);
    KeyLock lock(path);
    // The file is checked again under its lock, so a key another process created since the Open
    // above is not overwritten. A new file holds only the section header.
    if (::access(path.c_str(), F_OK) != 0 && !WriteFileAtomically(path, Serialise(keyName, {})))
        return SettingsResult::Failed;
    key.m_path = path;
    key.m_section = keyName;
    return SettingsResult::Ok;
}

SettingsResult SettingsKey::Remove(std::string_view keyName)
{
    if (!IsValidKeyName(keyName))
        return SettingsResult::InvalidName;
    const std::string path = KeyPath(keyName);
    // Taking the lock lets a RewriteKey in progress finish before the file is unlinked. The .lock
    // file remains.
    KeyLock lock(path);
    if (::unlink(path.c_str()) != 0)
        return errno == ENOENT ? SettingsResult::NotFound : SettingsResult::Failed;
    return SettingsResult::Ok;
}

SettingsResult SettingsKey::Query(std::string_view valueName, std::string& value, size_t bufferBytes) const
{
    // Clearing first means every non-Ok result leaves value empty.
    value.clear();
    if (m_path.empty())
        return SettingsResult::NotFound;
    const auto content = ReadKeyFile(m_path);
    if (!content)
        return SettingsResult::NotFound;
    const ValueMap values = Parse(*content);
    const auto found = values.find(valueName);
    if (found == values.end())
        return SettingsResult::NotFound;
    // The size is counted in UTF-16 units plus a terminator. With the default 255, a 126-character
    // ASCII value needs (126+1)*2 = 254 bytes and fits; at 127 characters it needs 256 and gives
    // MoreData.
    if ((Utf8ToUtf16(found->second).size() + 1) * sizeof(char16_t) > bufferBytes)
        return SettingsResult::MoreData;
    value = found->second;
    return SettingsResult::Ok;
}

SettingsResult SettingsKey::Values(std::vector<std::pair<std::string, std::string>>& values) const
{
    values.clear();
    const auto content = m_path.empty() ? std::nullopt : ReadKeyFile(m_path);
    if (!content)
        return SettingsResult::NotFound;
    for (auto& [name, value] : Parse(*content))
        values.emplace_back(name, value);
    return SettingsResult::Ok;
}

SettingsResult SettingsKey::Set(std::string_view valueName, std::string_view value)
{
    // On an unopened key this reports NotFound, as RewriteKey would for the empty path; otherwise
    // InvalidName.
    if (!IsValidValueName(valueName))
        return m_path.empty() ? SettingsResult::NotFound : SettingsResult::InvalidName;
    return RewriteKey(m_path, m_section, valueName, [&](ValueMap& values) {
        values[std::string(valueName)] = value;
        return SettingsResult::Ok;
    });
}

SettingsResult SettingsKey::Delete(std::string_view valueName)
{
    // The name is not validated here; a name that could never be stored is simply not found.
    return RewriteKey(m_path, m_section, valueName, [&](ValueMap& values) {
        const auto found = values.find(valueName);
        if (found == values.end())
            return SettingsResult::NotFound;
        values.erase(found);
        return SettingsResult::Ok;
    });
}

} // namespace Platform

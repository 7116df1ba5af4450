/*
 * Moves user lights between the store and exchange files. Export lists a light's colour rows under
 * profile 1, wraps them with the light's name in a UserLightDocument and writes them atomically to
 * a file named by UserLightFileName. Import reads a bounded regular file, parses it, adds a new
 * light under the file's name and stores its colours under profile 1. Import failures go through
 * Refuse, which logs and returns the 0 that callers pass on.
 */
#include "vantordriver/lighting/UserLightExchange.h"

#include "vantordriver/lighting/UserLightDocument.h"
#include "vantordriver/store/ConfigDB.h"

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

#include <vector>

namespace {

// User lights always keep their colours under profile 1.
constexpr int kUserLightProfile = 1;
// Leaves room for "-<tick>.xml" within the 255 bytes a file name may have.
constexpr size_t kMaxNameBytes = 200;

// Bytes 0x80 and above pass, so the bytes of multibyte UTF-8 characters stay intact.
bool IsForbiddenInFileName(unsigned char c)
{
    if (c < 0x20 || c == 0x7F)
        return true;
    switch (c) {
    case '/': case '\\': case '<': case '>': case ':': case '"': case '|': case '?': case '*':
        return true;
    default:
        return false;
    }
}

std::string FileNamePart(std::string_view lightName)
{
    std::string part;
    for (const char c : lightName)
        part += IsForbiddenInFileName(static_cast<unsigned char>(c)) ? '_' : c;
    if (part.size() > kMaxNameBytes) {
        size_t cut = kMaxNameBytes;
        // Backs off from a continuation byte (10xxxxxx) to the lead byte of its character, so the
        // cut falls before that character. If a three-byte character starts at byte 199, bytes 200
        // and 201 are continuations and the name keeps 199 bytes.
        while (cut > 0 && (static_cast<unsigned char>(part[cut]) & 0xC0) == 0x80)
            --cut;
        part.resize(cut);
    }
    return part;
}

int Refuse(const std::string& reason, std::string* whyNot)
{
    Platform::Log(Platform::LogLevel::Warning, "lighting", "%s", reason.c_str());
    if (whyNot)
        *whyNot = reason;
    return 0;
}

} // namespace

std::string UserLightFileName(std::string_view folder, std::string_view lightName, uint64_t tickMs)
{
    return Platform::JoinPath(folder, FileNamePart(lightName) + "-" + std::to_string(tickMs) + ".xml");
}

std::string ExportUserLight(ConfigDB& store, int lightId, std::string_view lightName, std::string_view folder)
{
    if (folder.empty())
        return {};
    std::vector<KeyColorRecord> rows;
    store.ListKeyColors(kUserLightProfile, lightId, rows);

    UserLightDocument document;
    document.name = lightName;
    for (const KeyColorRecord& row : rows)
        document.items.push_back({row.profile, row.keyCode, row.keyRgb});

    const std::string path = UserLightFileName(folder, lightName, Platform::CurrentClock().NowMs());
    if (!Platform::WriteFileAtomically(path, WriteUserLightDocument(document))) {
        Platform::Log(Platform::LogLevel::Warning, "lighting", "cannot write user light %d to %s", lightId,
                      path.c_str());
        return {};
    }
    return path;
}

int ImportUserLight(ConfigDB& store, const std::string& path, std::string* whyNot)
{
    const Platform::BoundedRead read = Platform::ReadRegularFile(path, kMaxExchangeFileBytes);
    if (!read.content)
        return Refuse(read.error, whyNot);
    return ImportUserLightText(store, *read.content, path, whyNot);
}

int ImportUserLightText(ConfigDB& store, std::string_view text, std::string_view sourceName, std::string* whyNot)
{
    const std::optional<UserLightDocument> document = ReadUserLightDocument(text);
    if (!document)
        return Refuse(std::string(sourceName) + " is no user-light exchange file", whyNot);
    const int lightId = store.AddUserLight(document->name);
    if (lightId <= 0)
        return 0;

    std::vector<KeyColorRecord> rows;
    rows.reserve(document->items.size());
    for (const UserLightItem& item : document->items) {
        KeyColorRecord row;
        // The item's own profile is not used; imported colours always go under profile 1.
        row.profile = kUserLightProfile;
        row.light = lightId;
        row.keyCode = item.keyCode;
        row.keyRgb = item.colour;
        rows.push_back(row);
    }
    // An empty item list skips the replace. A failed replace only logs: the light already exists,
    // and its id is still returned.
    if (!rows.empty() && !store.ReplaceKeyColors(rows))
        Platform::Log(Platform::LogLevel::Warning, "lighting", "user light %d from %.*s kept only part of its colours",
                      lightId, static_cast<int>(sourceName.size()), sourceName.data());
    return lightId;
}

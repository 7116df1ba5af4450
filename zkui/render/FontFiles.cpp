#include "zkui/render/FontFiles.h"

#include "platform/core/Log.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <sys/mman.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace ZKUI::FontFiles {
namespace {

constexpr const char* kLog = "zkui";

std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}

// Path (or memory name) → families, for every font added in this process.
std::map<std::string, std::vector<std::string>>& Added()
{
    static std::map<std::string, std::vector<std::string>> added;
    return added;
}

std::vector<std::string> FamiliesOf(const std::string& path)
{
    std::vector<std::string> families;
    int count = 0;
    FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path.c_str()), 0, nullptr, &count);
    if (!pattern)
        return families;
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        families.emplace_back(reinterpret_cast<const char*>(family));
    FcPatternDestroy(pattern);
    return families;
}

std::vector<std::string> AddLocked(const std::string& key, const std::string& path)
{
    if (const auto found = Added().find(key); found != Added().end())
        return found->second;
    std::vector<std::string> families = FamiliesOf(path);
    if (families.empty() || !FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(path.c_str()))) {
        Platform::Log(Platform::LogLevel::Warning, kLog, "cannot load the font %s", key.c_str());
        return {};
    }
    // Pango's font map caches what fontconfig knew; the next text gets a fresh one.
    pango_cairo_font_map_set_default(nullptr);
    Added()[key] = families;
    return families;
}

} // namespace

std::vector<std::string> AddApplicationFont(const std::string& path)
{
    std::lock_guard lock(Lock());
    return AddLocked(path, path);
}

std::vector<std::string> AddApplicationFont(std::span<const unsigned char> bytes, const std::string& name)
{
    std::lock_guard lock(Lock());
    if (const auto found = Added().find(name); found != Added().end())
        return found->second;
    // fontconfig reads fonts from files only; the anonymous file stays open (and its
    // /proc path valid) for the life of the process, as the font may be used until exit.
    const int fd = memfd_create(name.c_str(), MFD_CLOEXEC);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        Platform::Log(Platform::LogLevel::Warning, kLog, "cannot hold the font %s in memory", name.c_str());
        if (fd >= 0)
            close(fd);
        return {};
    }
    return AddLocked(name, "/proc/self/fd/" + std::to_string(fd));
}

namespace {

bool IsListed(const char* family)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    const bool found = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

// The families fontconfig tries for a family name, the name itself first.
std::vector<std::string> SubstitutesOf(const std::string& family)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    std::vector<std::string> families;
    FcChar8* name = nullptr;
    for (int at = 0; FcPatternGetString(pattern, FC_FAMILY, at, &name) == FcResultMatch; ++at)
        families.emplace_back(reinterpret_cast<const char*>(name));
    FcPatternDestroy(pattern);
    return families;
}

// Families found installed, so that each is asked of fontconfig once per process: the
// first window's fonts are looked up on a worker ahead of its first paint, and the
// window's own lookup then costs nothing. Fonts are only ever added, so a family once
// found stays installed; one not found is asked again.
std::set<std::string>& KnownInstalled()
{
    static std::set<std::string> known;
    return known;
}

bool IsFamilyInstalledUncached(const std::string& family)
{
    if (IsListed(family.c_str()))
        return true;
    // A family that fontconfig's alias rules stand in for with an installed one (Arial
    // with the metric-compatible Liberation Sans) counts too. Every name gets the same
    // default list after its own aliases; a name without aliases starts with it.
    static const std::vector<std::string> kDefaults = SubstitutesOf("Vantor No Such Family");
    const std::string defaultsStart = kDefaults.size() > 1 ? kDefaults[1] : std::string();
    const std::vector<std::string> substitutes = SubstitutesOf(family);
    for (size_t at = 1; at < substitutes.size() && substitutes[at] != defaultsStart; ++at)
        if (IsListed(substitutes[at].c_str()))
            return true;
    return false;
}

} // namespace

bool IsFamilyInstalled(const std::string& family)
{
    if (family.empty())
        return false;
    {
        std::lock_guard lock(Lock());
        if (KnownInstalled().contains(family))
            return true;
    }
    if (!IsFamilyInstalledUncached(family))
        return false;
    std::lock_guard lock(Lock());
    KnownInstalled().insert(family);
    return true;
}

} // namespace ZKUI::FontFiles

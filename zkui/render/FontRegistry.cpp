/*
 * Keeps a window's private font families under names it hands out, adding the font files to
 * fontconfig through FontFiles, and answers face lookups from that map before asking fontconfig.
 * m_lock guards the map.
 */
#include "zkui/render/FontRegistry.h"

#include "zkui/render/FontFiles.h"
#include "zkui/render/Resources.h"

namespace ZKUI {
namespace {

constexpr size_t kMaxPrivateFamilies = 12;

} // namespace

// At most kMaxPrivateFamilies are kept: with 15 families, names 1 to 12 are set and 3 are dropped.
// A later file overwrites the same numbers from 1, and names above its count keep older families.
int FontRegistry::KeepFamilies(const std::vector<std::string>& families)
{
    std::lock_guard lock(m_lock);
    const size_t kept = std::min(families.size(), kMaxPrivateFamilies);
    for (size_t i = 0; i < kept; ++i)
        m_families["Bahnschrift " + std::to_string(i + 1)] = families[i];
    return static_cast<int>(kept);
}

// The family name argument is not used; the names come from the file's own families.
int FontRegistry::AddTempFont(const std::string&, const std::string& file)
{
    return KeepFamilies(FontFiles::AddApplicationFont(file));
}

int FontRegistry::AddTempFont(const std::string&, UINT resourceId)
{
    const auto bytes = Resources::HostResource(resourceId);
    if (bytes.empty())
        return 0;
    return KeepFamilies(FontFiles::AddApplicationFont(bytes, "host-font-" + std::to_string(resourceId)));
}

// Nothing enters m_families; the font is found by its own family through fontconfig, as installed
// families are.
bool FontRegistry::AddGDITempFont(UINT resourceId)
{
    const auto bytes = Resources::LibraryFont(resourceId);
    return !bytes.empty() && !FontFiles::AddApplicationFont(bytes, "zkui-font-" + std::to_string(resourceId)).empty();
}

// Matches face against the kept family values, not the names. An installed family is then stored
// under its own name, so the next call finds it in the loop.
std::string FontRegistry::FindTempFont(const std::string& face)
{
    std::lock_guard lock(m_lock);
    for (const auto& [name, family] : m_families)
        if (family == face)
            return family;
    if (face.empty() || !FontFiles::IsFamilyInstalled(face))
        return {};
    m_families[face] = face;
    return face;
}

void FontRegistry::ClearTempFont()
{
    std::lock_guard lock(m_lock);
    m_families.clear();
}

} // namespace ZKUI

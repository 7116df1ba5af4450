#pragma once

#include "zkui/core/ZKUIExport.h"
#include "zkui/core/ZKTypes.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace ZKUI {

// The private fonts of one window and the lookup of a face by name. Font files join
// the process's fontconfig as application fonts, so pango finds them like installed
// ones; the window keeps its own map from a name to the family it stands for.
class ZKUI_API FontRegistry {
public:
    // The families of the file, kept as "Bahnschrift 1" … "Bahnschrift 12" in file
    // order. Returns how many were kept (0 when the file cannot be read).
    int AddTempFont(const std::string& familyName, const std::string& file);
    // The same from a font resource that the host registered.
    int AddTempFont(const std::string& familyName, UINT resourceId);
    // Makes a font resource of the library available to every text by its face name.
    bool AddGDITempFont(UINT resourceId);
    // The family for face: a private one of that name, else an installed one (kept
    // under face from then on); empty when neither exists.
    std::string FindTempFont(const std::string& face);
    void ClearTempFont();

private:
    int KeepFamilies(const std::vector<std::string>& families);

    std::mutex m_lock;
    // Name → family name.
    std::map<std::string, std::string> m_families;
};

} // namespace ZKUI

#pragma once

#include "zkui/core/ZKUIExport.h"
#include "zkui/render/ImgResInfo.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace ZKUI {

// The skin images of one window: by file name (relative to the skin folder), by host
// resource id and by library resource id. The first request decides an entry's frame
// count; later requests share it whatever count they pass. A failed load caches
// nothing, so a later request tries again.
class ZKUI_API ImageCache {
public:
    ImgResInfo* AddFile(const std::string& skinFolder, const std::string& name, int frames);
    ImgResInfo* AddResource(UINT id, int frames, bool fromHost);
    void Clear();

private:
    static std::unique_ptr<ImgResInfo> MakeEntry(Image image, int frames);

    std::mutex m_lock;
    std::map<std::string, std::unique_ptr<ImgResInfo>> m_files;
    std::map<UINT, std::unique_ptr<ImgResInfo>> m_hostResources;
    std::map<UINT, std::unique_ptr<ImgResInfo>> m_libraryResources;
};

} // namespace ZKUI

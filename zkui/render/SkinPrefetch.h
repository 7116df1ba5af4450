#pragma once

#include "zkui/core/ZKUIExport.h"
#include "zkui/render/RenderTypes.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ZKUI {

// Work a window's first paint needs, done on a worker thread while the UI thread opens
// the display and creates the window: decoding the named skin images (a full-window
// background takes longer to decode than any other step of the first paint). Fonts are
// not its business: fontconfig's configuration loads on a thread of its own
// (FontConfigurationLoad), and the fonts are added and loaded ahead only while the window
// system vouches that nothing else uses fontconfig (FontPreparation under
// LoadWindowSettings): a font added while GTK reloads the configuration would be lost.
// While one lives, the image caches take its images instead of decoding the files
// again; each image is handed out once, exactly as the file decodes.
class ZKUI_API SkinPrefetch {
public:
    SkinPrefetch(const std::string& skinFolder, const std::vector<std::string>& names);
    ~SkinPrefetch();
    SkinPrefetch(const SkinPrefetch&) = delete;
    SkinPrefetch& operator=(const SkinPrefetch&) = delete;

    // The image decoded from path, once the worker has decoded it; null for a path that
    // was not asked for, was handed out already or did not decode (the caller then
    // reads the file itself and reports what is wrong with it).
    static Image Take(const std::string& path);
    // The prefetched image for path when there is one, or else the file read now.
    static Image TakeOrLoad(const std::string& path);

private:
    void Run(std::vector<std::string> paths);
    Image Claim(const std::string& path);

    std::mutex m_lock;
    std::condition_variable m_decoded;
    bool m_imagesDone = false;
    std::map<std::string, Image> m_images;
    std::thread m_worker;
};

} // namespace ZKUI

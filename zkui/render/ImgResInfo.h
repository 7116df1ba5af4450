#pragma once

#include "zkui/render/RenderTypes.h"

#include <string>

namespace ZKUI {

// One cached skin image: a strip of frames side by side. A control picks the frame
// of its state; the entry lives until the paint manager lets its caches go.
struct ImgResInfo {
    Image image;
    int frameWidth = 0;
    int frameHeight = 0;
    int frames = 1;
    // The file name relative to the skin folder, or empty for a resource.
    std::string name;
    UINT resourceId = 0;
};

} // namespace ZKUI

#pragma once

#include "zkui/core/ZKUIExport.h"
#include "zkui/render/RenderTypes.h"

#include <string>
#include <vector>

namespace ZKUI {

// Images picked by their entry number, for lists whose rows show one of a few icons.
class ZKUI_API MImageList {
public:
    // The entry number of the new image; -1 for a null image.
    int Add(Image image);
    // -1 when the file cannot be read as an image.
    int AddFile(const std::string& path);
    // Null for an entry that does not exist.
    Image Get(int entry) const;
    int GetCount() const { return static_cast<int>(m_images.size()); }

private:
    std::vector<Image> m_images;
};

} // namespace ZKUI

/*
 * Holds images in a vector in the order added, each image's index being its entry number.
 */
#include "zkui/render/MImageList.h"

#include "zkui/render/MRender.h"

namespace ZKUI {

int MImageList::Add(Image image)
{
    if (!image)
        return -1;
    // Null images are never stored, so every entry in range holds an image.
    m_images.push_back(std::move(image));
    return GetCount() - 1;
}

int MImageList::AddFile(const std::string& path) { return Add(MRender::LoadImageFromFile(path)); }

Image MImageList::Get(int entry) const { return entry < 0 || entry >= GetCount() ? Image() : m_images[entry]; }

} // namespace ZKUI

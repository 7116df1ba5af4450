/*
 * Loads skin images through SkinPrefetch, Resources and MRender, and keeps each as an ImgResInfo
 * in one of three maps under m_lock. Callers get raw pointers that stay valid until Clear destroys
 * the entries.
 */
#include "zkui/render/ImageCache.h"

#include "zkui/render/MRender.h"
#include "zkui/render/Resources.h"
#include "zkui/render/SkinPrefetch.h"

namespace ZKUI {

// A frames value of 0 or less counts as 1. frameWidth drops the remainder, so a strip 100 logical
// pixels wide with 3 frames gives frames 33 wide.
std::unique_ptr<ImgResInfo> ImageCache::MakeEntry(Image image, int frames)
{
    if (!image)
        return nullptr;
    auto entry = std::make_unique<ImgResInfo>();
    const CSize size = MRender::GetImageSize(image);
    entry->frames = frames > 0 ? frames : 1;
    entry->frameWidth = size.cx / entry->frames;
    entry->frameHeight = size.cy;
    entry->image = std::move(image);
    return entry;
}

ImgResInfo* ImageCache::AddFile(const std::string& skinFolder, const std::string& name, int frames)
{
    // The lock is held across the load, so two requests for one name load it once.
    std::lock_guard lock(m_lock);
    // Entries are keyed by name alone, without the skin folder, so a later call with another
    // folder gets the entry loaded first.
    if (const auto found = m_files.find(name); found != m_files.end())
        return found->second.get();
    auto entry = MakeEntry(SkinPrefetch::TakeOrLoad(skinFolder + name), frames);
    if (!entry)
        return nullptr;
    entry->name = name;
    return (m_files[name] = std::move(entry)).get();
}

ImgResInfo* ImageCache::AddResource(UINT id, int frames, bool fromHost)
{
    std::lock_guard lock(m_lock);
    auto& table = fromHost ? m_hostResources : m_libraryResources;
    if (const auto found = table.find(id); found != table.end())
        return found->second.get();
    Image image;
    // Host bytes are decoded as PNG. Empty bytes leave image null, so MakeEntry returns null and
    // nothing is cached.
    if (fromHost) {
        const auto bytes = Resources::HostResource(id);
        if (!bytes.empty())
            image = MRender::LoadImageFromMemory(bytes.data(), bytes.size());
    } else {
        image = Resources::LibraryImage(id);
    }
    auto entry = MakeEntry(std::move(image), frames);
    if (!entry)
        return nullptr;
    entry->resourceId = id;
    return (table[id] = std::move(entry)).get();
}

// Every pointer handed out before this call is left dangling.
void ImageCache::Clear()
{
    std::lock_guard lock(m_lock);
    m_files.clear();
    m_hostResources.clear();
    m_libraryResources.clear();
}

} // namespace ZKUI

/*
 * Starts a worker that decodes the listed skin images into a map, and publishes the object through
 * a process-wide pointer so the static Take can reach it. Claim waits until the worker has gone
 * through every path, then removes and returns one image. The destructor clears the pointer before
 * joining, so later Take calls return null.
 */
#include "zkui/render/SkinPrefetch.h"

#include "zkui/render/MRender.h"


namespace ZKUI {
namespace {

std::mutex& CurrentLock()
{
    static std::mutex lock;
    return lock;
}

SkinPrefetch*& Current()
{
    static SkinPrefetch* current = nullptr;
    return current;
}

} // namespace

SkinPrefetch::SkinPrefetch(const std::string& skinFolder, const std::vector<std::string>& names)
{
    std::vector<std::string> paths;
    for (const std::string& name : names)
        paths.push_back(skinFolder + name);
    {
        std::lock_guard lock(CurrentLock());
        // The pointer is set before the worker starts, so a Take right after construction waits on
        // this object.
        Current() = this;
    }
    m_worker = std::thread([this, paths = std::move(paths)]() mutable { Run(std::move(paths)); });
}

SkinPrefetch::~SkinPrefetch()
{
    {
        std::lock_guard lock(CurrentLock());
        Current() = nullptr;
    }
    m_worker.join();
}

void SkinPrefetch::Run(std::vector<std::string> paths)
{
    for (const std::string& path : paths) {
        Image image = MRender::DecodeImageFile(path);
        std::lock_guard lock(m_lock);
        // Files that fail to decode get no entry, so Claim returns null for them.
        if (image)
            m_images[path] = std::move(image);
    }
    {
        std::lock_guard lock(m_lock);
        m_imagesDone = true;
    }
    m_decoded.notify_all();
}

Image SkinPrefetch::Claim(const std::string& path)
{
    std::unique_lock lock(m_lock);
    // Waits for the whole list, not just this path.
    m_decoded.wait(lock, [this] { return m_imagesDone; });
    const auto found = m_images.find(path);
    if (found == m_images.end())
        return {};
    Image image = std::move(found->second);
    m_images.erase(found);
    return image;
}

Image SkinPrefetch::Take(const std::string& path)
{
    // CurrentLock stays held while Claim waits, so the destructor cannot clear the pointer and
    // join until the claim returns.
    std::lock_guard lock(CurrentLock());
    return Current() ? Current()->Claim(path) : Image {};
}

Image SkinPrefetch::TakeOrLoad(const std::string& path)
{
    Image image = Take(path);
    // Null from Take (path not asked for, already taken, or failed) means the file is read now.
    return image ? image : MRender::LoadImageFromFile(path);
}

} // namespace ZKUI

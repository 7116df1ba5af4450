/*
 * Keeps a process-wide data-folder override behind a mutex: DataFolder returns it, or the
 * Documents default when it is empty. CreateStoreFolder and StoreFilePath build the "db" paths
 * under that folder.
 */
#include "vantordriver/store/DataFolder.h"

#include "platform/core/Files.h"
#include "platform/core/KnownFolders.h"
#include "platform/core/Log.h"

#include <mutex>

namespace {

std::mutex g_overrideLock;
std::string g_override;

} // namespace

std::string DataFolder()
{
    {
        std::lock_guard lock(g_overrideLock);
        // The inner scope releases the lock before DocumentsFolder is called, and the override is
        // copied out while the lock is still held.
        if (!g_override.empty())
            return g_override;
    }
    return Platform::DocumentsFolder() + "Vantor Files/";
}

void SetDataFolder(const std::string& folder)
{
    std::lock_guard lock(g_overrideLock);
    g_override = folder;
    // Appends the slash so that later concatenation works, e.g. "/tmp/x" becomes "/tmp/x/" and
    // DataFolder() + "db" is "/tmp/x/db".
    if (!g_override.empty() && g_override.back() != '/')
        g_override += '/';
}

bool CreateStoreFolder()
{
    const std::string folder = DataFolder() + "db";
    if (Platform::MakeDirectoryPath(folder))
        return true;
    Platform::Log(Platform::LogLevel::Error, "store", "cannot create the store folder %s", folder.c_str());
    return false;
}

std::string StoreFilePath(const std::string& dataFolder, const std::string& word)
{
    return Platform::JoinPath(dataFolder, "db/" + word + "_datav2.db");
}

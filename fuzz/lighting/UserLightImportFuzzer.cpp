// Any bytes as a user-light file: the import never crashes, and whatever it reads
// survives a write and a second read unchanged, so an exported light comes back whole.
#include "vantordriver/lighting/UserLightDocument.h"
#include "vantordriver/lighting/UserLightExchange.h"
#include "vantordriver/store/ConfigDB.h"
#include "vantordriver/store/StoreWriteTransaction.h"

#include "platform/core/Files.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// On /dev/shm where there is one, as nothing of it needs to last. Kept for the whole
// run (never destroyed) so that the exit handler can remove it.
const std::string& Folder()
{
    static const std::string* const folder = [] {
        std::string pattern = Platform::IsDirectory("/dev/shm") ? "/dev/shm/vantor-light-fuzz-XXXXXX"
                                                                 : "/tmp/vantor-light-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        return new std::string(pattern + "/");
    }();
    static const bool removedAtExit = std::atexit([] { std::filesystem::remove_all(*folder); }) == 0;
    (void)removedAtExit;
    return *folder;
}

ConfigDB& Store()
{
    static ConfigDB* store = [] {
        auto* opened = new ConfigDB;
        if (!Platform::MakeDirectoryPath(Folder() + "db") || !opened->OpenStore(Folder(), "VantorQT70"))
            std::abort();
        return opened;
    }();
    return *store;
}

bool SameItems(const UserLightDocument& a, const UserLightDocument& b)
{
    if (a.items.size() != b.items.size())
        return false;
    for (size_t i = 0; i < a.items.size(); ++i)
        if (a.items[i].keyCode != b.items[i].keyCode || a.items[i].colour != b.items[i].colour)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (const auto read = ReadUserLightDocument(input)) {
        const std::string written = WriteUserLightDocument(*read);
        const auto again = ReadUserLightDocument(written);
        if (!again || !SameItems(*read, *again) || WriteUserLightDocument(*again) != written)
            std::abort();
    }

    // Undone when the scope ends, so that every input meets the same small store and
    // nothing is synced to disk.
    StoreWriteTransaction perInput(Store());
    if (!perInput.Begun())
        std::abort();
    ImportUserLightText(Store(), input, "light.xml");
    return 0;
}

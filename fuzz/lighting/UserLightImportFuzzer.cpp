// Any bytes as a user-light file: the import never crashes, and whatever it reads
// survives a write and a second read unchanged, so an exported light comes back whole.
#include "vantordriver/lighting/UserLightDocument.h"
#include "vantordriver/lighting/UserLightExchange.h"
#include "vantordriver/store/ConfigDB.h"
#include "vantordriver/store/StoreWriteTransaction.h"

#include "platform/core/Log.h"

#include <cstdlib>

namespace {

// One store in memory for the whole run: the schema is written once, and nothing of
// it ever reaches the disk.
ConfigDB& Store()
{
    static ConfigDB* store = [] {
        auto* opened = new ConfigDB;
        if (!opened->OpenInMemory())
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

// The import warns about every file it refuses, which is most inputs: a line written
// per run would only bury libFuzzer's own output.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Platform::SetLogThreshold(Platform::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (const auto read = ReadUserLightDocument(input)) {
        const std::string written = WriteUserLightDocument(*read);
        const auto again = ReadUserLightDocument(written);
        if (!again || !SameItems(*read, *again) || WriteUserLightDocument(*again) != written)
            std::abort();
    }

    // Undone when the scope ends, so that every input meets the same small store.
    StoreWriteTransaction perInput(Store());
    if (!perInput.Begun())
        std::abort();
    ImportUserLightText(Store(), input, "light.xml");
    return 0;
}

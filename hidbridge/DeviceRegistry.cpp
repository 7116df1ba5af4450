#include "hidbridge/DeviceRegistry.h"

#include <map>

namespace DeviceRegistry {
namespace {

// The library is used from one thread at a time, so the registry needs no lock.
std::map<void*, std::unique_ptr<CHidDev>>& Devices()
{
    static std::map<void*, std::unique_ptr<CHidDev>> devices;
    return devices;
}

} // namespace

CHidDev* Adopt(std::unique_ptr<CHidDev> device)
{
    CHidDev* raw = device.get();
    Devices()[raw] = std::move(device);
    return raw;
}

CHidDev* Find(void* pointer)
{
    const auto found = Devices().find(pointer);
    if (found == Devices().end() || found->second->tag != CHidDev::kLiveTag)
        return nullptr;
    return found->second.get();
}

bool Destroy(void* pointer)
{
    return Devices().erase(pointer) != 0;
}

} // namespace DeviceRegistry

#include "platform/hid/BackendSelection.h"

#include "platform/hid/Backend.h"
#include "platform/hid/DemoRequest.h"
#include "platform/hid/EmulatorLoader.h"
#include "platform/hid/hidraw/HidrawBackend.h"
#include "platform/hid/virtual/VirtualBus.h"

#include <cstdlib>
#include <mutex>
#include <optional>

namespace Platform::Hid {
namespace {

// Recursive: attaching the emulator plugs devices, which asks for the back end again
// on the same thread. Held through the attach, so that another thread's first use
// waits for the demo devices instead of finding the bus half filled.
std::recursive_mutex g_mutex;
std::optional<BackendKind> g_kind;

BackendKind Resolve(BackendKind fallback)
{
    std::lock_guard lock(g_mutex);
    if (g_kind)
        return *g_kind;
    const std::optional<std::string> demo = DemoTypesFromVariable(std::getenv(kDemoVariable));
    if (!demo) {
        g_kind = fallback;
        return fallback;
    }
    g_kind = BackendKind::Virtual;
    AttachEmulatedDevices(*demo, {});
    return BackendKind::Virtual;
}

} // namespace

void UseBackend(BackendKind kind)
{
    std::lock_guard lock(g_mutex);
    g_kind = kind;
}

BackendKind ActiveBackendKind() { return Resolve(BackendKind::Hidraw); }

bool StartDemo(const std::string& deviceTypes) { return StartDemoFrom({}, deviceTypes); }

bool StartDemoFrom(const std::string& emulatorLibraryPath, const std::string& deviceTypes)
{
    std::lock_guard lock(g_mutex);
    g_kind = BackendKind::Virtual;
    return AttachEmulatedDevices(deviceTypes, emulatorLibraryPath);
}

void SelectVirtualBusIfUndecided() { Resolve(BackendKind::Virtual); }

Backend& ActiveBackend()
{
    if (ActiveBackendKind() == BackendKind::Virtual)
        return VirtualBus::Instance();
    return HidrawBackend::Instance();
}

} // namespace Platform::Hid

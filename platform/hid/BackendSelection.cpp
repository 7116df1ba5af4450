#include "platform/hid/BackendSelection.h"

#include "platform/core/Log.h"
#include "platform/hid/Backend.h"
#include "platform/hid/EmulatorLoader.h"
#include "platform/hid/hidraw/HidrawBackend.h"
#include "platform/hid/virtual/VirtualBus.h"

#include <cstdlib>
#include <mutex>
#include <optional>

namespace Platform::Hid {
namespace {

std::mutex g_mutex;
std::optional<BackendKind> g_kind;

// Decides the back end on first use. The emulator library is attached outside the
// lock, because attaching plugs devices, which asks for the back end again.
BackendKind Resolve(BackendKind fallback)
{
    std::string demoTypes;
    {
        std::lock_guard lock(g_mutex);
        if (g_kind)
            return *g_kind;
        const char* demo = std::getenv("VANTOR_DEMO");
        if (!demo || !*demo) {
            g_kind = fallback;
            return fallback;
        }
        g_kind = BackendKind::Virtual;
        demoTypes = demo;
    }
    AttachEmulatedDevices(demoTypes, {});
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
    UseBackend(BackendKind::Virtual);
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

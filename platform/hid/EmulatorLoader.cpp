/*
 * Finds, loads and calls the emulator library for demo mode. FindEmulatorLibrary uses an explicit
 * path when given one. Otherwise it loads the file from the application folder or this library's
 * own folder, whichever first holds it, and failing both it lets dlopen search.
 * AttachEmulatedDevices then looks up the attach entry point and calls it once with the device
 * types, logging either why it failed or how many devices it plugged.
 */
#include "platform/hid/EmulatorLoader.h"

#include "platform/core/KnownFolders.h"
#include "platform/core/Log.h"
#include "platform/hid/DemoAttach.h"

#include <dlfcn.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace Platform::Hid {
namespace {

constexpr const char* kComponent = "hid";

// The folder libvantor_hid.so was loaded from, ending with '/'.
std::string OwnFolder()
{
    Dl_info info {};
    // dladdr on a function of this library reports the file it was loaded from. With no answer the
    // folder is empty and the search skips it.
    if (::dladdr(reinterpret_cast<void*>(&AttachEmulatedDevices), &info) == 0 || !info.dli_fname)
        return {};
    const std::string path = info.dli_fname;
    const size_t slash = path.rfind('/');
    // Keeps the trailing slash so the file name can be appended directly: /opt/x/lib.so gives
    // /opt/x/. A path without a slash gives an empty folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The library stays loaded for the life of the process: the devices it plugged live
// in it.
void* LoadLibrary(const std::string& path, std::string& error)
{
    ::dlerror();
    // The dlerror() call just before clears any stale message, so the text read after a failure
    // belongs to this dlopen. RTLD_NOW resolves every symbol at load time.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* text = ::dlerror();
        error = text ? text : "unknown error";
    }
    return handle;
}

void* FindEmulatorLibrary(const std::string& libraryPath, std::string& where, std::string& error)
{
    if (!libraryPath.empty()) {
        where = libraryPath;
        return LoadLibrary(libraryPath, error);
    }
    std::vector<std::string> folders { ApplicationFolder() };
    // The own folder is added only when it differs from the application folder, so no folder is
    // probed twice.
    if (const std::string own = OwnFolder(); !own.empty() && own != folders.front())
        folders.push_back(own);
    for (const std::string& folder : folders) {
        const std::string path = folder + VANTOR_EMULATOR_LIBRARY;
        // The first folder where the file exists decides the result, even if dlopen fails there.
        // Later folders and the search path are not tried in that case.
        if (::access(path.c_str(), F_OK) == 0) {
            where = path;
            return LoadLibrary(path, error);
        }
    }
    where = VANTOR_EMULATOR_LIBRARY;
    // A bare file name makes dlopen use the library search path.
    void* handle = LoadLibrary(VANTOR_EMULATOR_LIBRARY, error);
    if (!handle) {
        std::string searched;
        for (const std::string& folder : folders)
            searched += folder + " or ";
        // For example, folders /a/ and /b/ give "not in /a/ or /b/ or on the library search path
        // (…)".
        error = "not in " + searched + "on the library search path (" + error + ")";
    }
    return handle;
}

} // namespace

bool AttachEmulatedDevices(const std::string& deviceTypes, const std::string& libraryPath)
{
    std::string where;
    std::string error;
    void* library = FindEmulatorLibrary(libraryPath, where, error);
    if (!library) {
        Log(LogLevel::Error, kComponent, "demo mode: cannot load the emulator library %s: %s; no emulated devices",
            where.c_str(), error.c_str());
        return false;
    }
    // The library handle is never closed, so the function pointer stays valid for the call.
    auto attach = reinterpret_cast<VantorEmulatorAttachFunction>(::dlsym(library, VANTOR_EMULATOR_ATTACH_SYMBOL));
    if (!attach) {
        Log(LogLevel::Error, kComponent, "demo mode: %s has no entry point %s; no emulated devices", where.c_str(),
            VANTOR_EMULATOR_ATTACH_SYMBOL);
        return false;
    }
    const int plugged = attach(deviceTypes.c_str());
    if (plugged < 0) {
        Log(LogLevel::Error, kComponent, "demo mode: the emulator knows none of the device types \"%s\"",
            deviceTypes.c_str());
        return false;
    }
    Log(LogLevel::Info, kComponent, "demo mode: %d emulated device(s) of types \"%s\" from %s", plugged,
        deviceTypes.c_str(), where.c_str());
    return true;
}

} // namespace Platform::Hid

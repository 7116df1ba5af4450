/*
 * Loads the device library at run time, binds its exports and keeps one keyboard open through it.
 * OpenLibraryDevice unloads any library left without a keyboard, binds afresh and opens the
 * keyboard by a descriptor built from the remembered vendor and product ids. ReopenLibraryDevice
 * and the table and light calls all rely on that state. Each wrapper answers kNotReady without
 * calling when the library or the keyboard is missing. It answers kCallDone when the export
 * reports 1, and kCallFailed with a logged warning otherwise.
 */
#include "vantordriver/device/LibraryContext.h"

#include "hidbridge/DevicePassword.h"
#include "platform/core/Clock.h"
#include "platform/core/KnownFolders.h"
#include "platform/core/Log.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Text.h"

#include <dlfcn.h>
#include <unistd.h>

using Platform::LogLevel;

namespace {

// Component name under which this file's log lines appear.
constexpr const char* kComponent = "device";

// The parameters the configurator always sends with a light mode: full colour,
// brightness 19, speed 3; option bytes 127 and 0.
LedParam LightModeRecord(int32_t mode)
{
    return LedParam { .mode = mode,
        .nBri = 19,
        .nSpeed = 3,
        .bColorFull = 1,
        .clrLight = 0,
        .bCustom = 0,
        .nCustomIndex = 0,
        .nOption1 = 127,
        .nOption2 = 0 };
}

} // namespace

LibraryContext::LibraryContext(std::string library)
    : m_libraryFile(std::move(library))
{
}

LibraryContext::~LibraryContext() { CloseLibrary(); }

// Made with the default library file name.
LibraryContext& LibraryContext::Process()
{
    // Never destroyed: the keyboard and the library stay with the process to its end.
    static LibraryContext* const context = new LibraryContext();
    return *context;
}

std::string LibraryContext::LibraryPath() const
{
    // A name containing a slash is taken as a path and used unchanged.
    if (m_libraryFile.find('/') != std::string::npos)
        return m_libraryFile;
    // A plain name is tried beside the program first. When no such file exists, the bare name is
    // returned and dlopen searches the library path.
    const std::string besideProgram = Platform::ApplicationFolder() + m_libraryFile;
    if (::access(besideProgram.c_str(), F_OK) == 0)
        return besideProgram;
    return m_libraryFile;
}

bool LibraryContext::BindLibrary()
{
    // Binding again while a library is loaded does nothing, and the exports stay as they were
    // bound.
    if (m_library)
        return true;
    const std::string path = LibraryPath();
    ::dlerror();
    // RTLD_NOW resolves every symbol at load, so a library with unresolved dependencies fails here
    // rather than at a later call. The dlerror call just before clears any stale message, so the
    // one read below belongs to this dlopen.
    m_library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_library) {
        const char* error = ::dlerror();
        Platform::Log(LogLevel::Error, kComponent, "cannot load the device library %s: %s", path.c_str(),
            error ? error : "unknown error");
        ReportBindFailure();
        return false;
    }
    // Bind leaves optional entries null when absent, and only the obligatory set is checked next.
    // getDLLVersion is obligatory, so it is bound by the log line below.
    m_entries.Bind(m_library);
    if (const char* missing = m_entries.FirstMissingObligatory()) {
        Platform::Log(LogLevel::Error, kComponent, "the device library %s has no export %s", path.c_str(), missing);
        // Entries into a library that is unloaded would point nowhere.
        ::dlclose(m_library);
        m_library = nullptr;
        m_entries = {};
        ReportBindFailure();
        return false;
    }
    Platform::Log(LogLevel::Info, kComponent, "device library %s loaded (version %#x)", path.c_str(),
        static_cast<unsigned>(m_entries.getDLLVersion()));
    return true;
}

// Shown on every failed bind, both for a load failure and for a missing export.
void LibraryContext::ReportBindFailure() { Platform::ShowMessageBox("LoadLibrary", "Load dll failed"); }

bool LibraryContext::OpenLibraryDevice(uint16_t vendorId, uint16_t productId, void* ownerWindow)
{
    // Stored even when a keyboard is already open, so a later reopen uses the latest ids and
    // window.
    m_vendorId = vendorId;
    m_productId = productId;
    m_ownerWindow = ownerWindow;
    if (m_device)
        return true;
    // With no keyboard open, any loaded library is unloaded, so each open starts from a fresh
    // dlopen.
    CloseLibrary();
    if (!BindLibrary())
        return false;
    return OpenWithDescriptor();
}

bool LibraryContext::OpenWithDescriptor()
{
    // The library expects the descriptor in UTF-16, derived from the remembered ids.
    const std::u16string descriptor
        = Platform::Utf8ToUtf16(HidBridgeDescriptor::DescriptorFor(m_vendorId, m_productId));
    int32_t offline = 0;
    m_device = m_entries.openDevice(descriptor.c_str(), m_ownerWindow, 0, &offline);
    if (!m_device) {
        Platform::Log(LogLevel::Warning, kComponent, "the device library opened no keyboard %04x:%04x", m_vendorId,
            m_productId);
        return false;
    }
    // Called on each successful open, a reopen included, since both go through here.
    m_entries.setMultiBoard(m_device);
    return true;
}

bool LibraryContext::ReopenLibraryDevice()
{
    // Without a loaded library there is no export to call, so nothing is attempted and m_device is
    // left as it is.
    if (!m_library) {
        Platform::Log(LogLevel::Debug, kComponent, "no device library to reopen the keyboard with");
        return false;
    }
    if (m_device) {
        m_entries.closeDevice(m_device);
        m_device = nullptr;
    }
    // Gives a just-closed keyboard time before it is opened again. The wait also happens when no
    // keyboard was open.
    Platform::WaitAtLeastMs(kReopenDelayMs);
    return OpenWithDescriptor();
}

void LibraryContext::CloseLibrary()
{
    // closeDevice lives in the library, so the keyboard is closed only while the library is still
    // loaded, before dlclose.
    if (m_device && m_library)
        m_entries.closeDevice(m_device);
    m_device = nullptr;
    if (m_library)
        ::dlclose(m_library);
    m_library = nullptr;
    // Entries are cleared with the library so none points into unloaded code.
    m_entries = {};
}

bool LibraryContext::OpenDetectedKeyboard(uint16_t vendorId, uint16_t productId, void* ownerWindow)
{
    // Dropping the earlier keyboard first makes OpenLibraryDevice skip its early return and load
    // the library anew.
    CloseLibrary();
    if (OpenLibraryDevice(vendorId, productId, ownerWindow))
        return true;
    // A keyboard that has only just arrived may not answer yet, and a library file that
    // is being replaced may load a second later.
    Platform::WaitAtLeastMs(kReopenDelayMs);
    // The second attempt's answer is final; no third attempt is made.
    return OpenLibraryDevice(vendorId, productId, ownerWindow);
}

int32_t LibraryContext::ReadCfg(std::span<uint8_t, kConfigTableSize> table)
{
    if (!IsReady())
        return kNotReady;
    // The export reports success as 1; any other answer counts as a failure.
    if (m_entries.getTable(m_device, table.data(), kConfigTableSize) == 1)
        return kCallDone;
    Platform::Log(LogLevel::Warning, kComponent, "reading the keyboard's configuration table failed");
    return kCallFailed;
}

int32_t LibraryContext::WriteCfg(std::span<const uint8_t, kConfigTableSize> table)
{
    if (!IsReady())
        return kNotReady;
    if (m_entries.setTable(m_device, table.data(), kConfigTableSize) == 1)
        return kCallDone;
    Platform::Log(LogLevel::Warning, kComponent, "writing the keyboard's configuration table failed");
    return kCallFailed;
}

int32_t LibraryContext::SendLightMode(int32_t mode)
{
    if (!IsReady())
        return kNotReady;
    // Only the mode varies; for example, mode 4 goes out with brightness 19, speed 3 and option
    // bytes 127 and 0.
    const LedParam record = LightModeRecord(mode);
    if (m_entries.setLED(m_device, &record) == 1)
        return kCallDone;
    Platform::Log(LogLevel::Warning, kComponent, "sending light mode %d failed", mode);
    return kCallFailed;
}

int32_t LibraryContext::SendLightModeWithRetry(int32_t mode)
{
    // Only kCallFailed counts as a failure here. kNotReady is never retried, so no reopen is tried
    // without a library or a keyboard.
    return RetryAfterReopen([&] { return SendLightMode(mode); }, [](int32_t result) { return result == kCallFailed; });
}

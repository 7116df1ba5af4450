#pragma once

#include "vantordriver/device/LibraryEntries.h"

#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

// The configurator's hold on the device library: the library loaded at run time by
// file name, its bound exports and the one keyboard it has open. Everything the
// configurator does with a keyboard driven through the library goes through here.
// Used from one thread; the library itself takes no locks.
class LibraryContext {
public:
    static constexpr const char* kLibraryFileName = "libHidBridge.so";
    static constexpr int32_t kConfigTableSize = HidBridgeLimits::kConfigTableSize;
    // What the thin wrappers answer.
    static constexpr int32_t kCallDone = 1;
    static constexpr int32_t kNotReady = -1; // no library loaded or no keyboard open
    static constexpr int32_t kCallFailed = -2;
    // A keyboard that was just closed, or that has just arrived, needs this long
    // before it can be opened again.
    static constexpr uint32_t kReopenDelayMs = 1000;

    // library: a plain file name, looked for in the program's own folder first and
    // then on the library search path, or a path to the file.
    explicit LibraryContext(std::string library = kLibraryFileName);
    // Closes the keyboard and unloads the library.
    ~LibraryContext();
    LibraryContext(const LibraryContext&) = delete;
    LibraryContext& operator=(const LibraryContext&) = delete;

    // The context of the running program, made on first use and kept until the
    // process ends (the keyboard stays open and the library loaded until then).
    static LibraryContext& Process();

    // Loads the library unless it is loaded and binds its exports. When the library
    // cannot be loaded or lacks an export it cannot do without, it is unloaded again
    // and the "Load dll failed" box tells the user.
    bool BindLibrary();
    // Remembers the keyboard and the owner window, then, unless a keyboard is open
    // already (which answers true at once), loads the library afresh and opens the
    // keyboard through it.
    bool OpenLibraryDevice(uint16_t vendorId, uint16_t productId, void* ownerWindow);
    // Closes the keyboard, waits a second and opens it again. False leaves no
    // keyboard open, so every later call is skipped until the next open.
    bool ReopenLibraryDevice();
    // Closes the keyboard and unloads the library.
    void CloseLibrary();
    // What detection does when a keyboard driven through the library arrives: drop
    // the earlier keyboard and library, open afresh, and when that fails (library or
    // keyboard) try once more a second later.
    bool OpenDetectedKeyboard(uint16_t vendorId, uint16_t productId, void* ownerWindow);

    // The keyboard's 128-byte configuration table: kCallDone, kCallFailed or kNotReady.
    int32_t ReadCfg(std::span<uint8_t, kConfigTableSize> table);
    int32_t WriteCfg(std::span<const uint8_t, kConfigTableSize> table);
    // Shows a built-in light mode in full colour at the configurator's fixed
    // brightness and speed.
    int32_t SendLightMode(int32_t mode);

    // The retry rule of every call that changes the keyboard: when the attempt fails,
    // reopen the keyboard and, when one is open again, make the attempt once more.
    // The second answer is handed back but nothing acts on it.
    template <typename Attempt, typename IsFailure>
    std::invoke_result_t<Attempt&> RetryAfterReopen(Attempt&& attempt, IsFailure&& isFailure)
    {
        std::invoke_result_t<Attempt&> result = attempt();
        if (isFailure(result) && ReopenLibraryDevice())
            result = attempt();
        return result;
    }

    // An export called as call(Entries(), Device()) under the retry rule, where an
    // answer of 0 is a failure as every export reports it. The call is made with the
    // keyboard open at that moment, so the repetition reaches the reopened one. The
    // caller checks an optional entry before. kNotReady, without calling, when no
    // library is loaded or no keyboard is open.
    template <typename Call>
    int32_t CallWithRetry(Call&& call)
    {
        if (!IsReady())
            return kNotReady;
        return RetryAfterReopen([&] { return static_cast<int32_t>(call(m_entries, m_device)); },
            [](int32_t result) { return result == 0; });
    }
    // SendLightMode under the retry rule.
    int32_t SendLightModeWithRetry(int32_t mode);

    bool IsLoaded() const { return m_library != nullptr; }
    bool HasDevice() const { return m_device != nullptr; }
    // A library is loaded and a keyboard open through it.
    bool IsReady() const { return IsLoaded() && HasDevice(); }
    HidBridgeDevice Device() const { return m_device; }
    // Empty while no library is loaded.
    const LibraryEntries& Entries() const { return m_entries; }

private:
    std::string LibraryPath() const;
    bool OpenWithDescriptor();
    void ReportBindFailure();

    std::string m_libraryFile;
    uint16_t m_vendorId = 0;
    uint16_t m_productId = 0;
    void* m_ownerWindow = nullptr;
    void* m_library = nullptr;
    LibraryEntries m_entries;
    HidBridgeDevice m_device = nullptr;
};

#pragma once

#include "platform/hid/HidDevice.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

// The device object behind every device pointer the library hands out. A protocol
// family fills in the operations; the base answers 0 for all of them. Transfers take
// spans so that a family never writes past a caller's buffer.
class CHidDev {
public:
    static constexpr uint32_t kLiveTag = 0x8D8D5678;
    // The error numbers a failed transfer leaves behind, as the system reports them:
    // the keyboard went away, or anything else went wrong.
    static constexpr int32_t kErrorDeviceNotConnected = 1167;
    static constexpr int32_t kErrorGenFailure = 31;

    virtual ~CHidDev();

    // The capability filter of the interface search: input, output, feature lengths.
    using LengthFilter = std::function<bool(uint32_t input, uint32_t output, uint32_t feature)>;

    // Opens the first present interface whose name contains pattern (without regard to
    // case) and whose usages and report lengths match; nothing when none does.
    static std::unique_ptr<Platform::Hid::HidDevice> FindHidDevice(uint16_t usagePage, uint16_t usage,
        const std::string& pattern, const LengthFilter& filter);

    Platform::Hid::HidDevice* GetHandle() const { return m_hDev.get(); }
    virtual void ClearHandle();
    // 1 opened; 0 not found or refused; -1 found but offline.
    virtual int OpenHandle() { return 0; }
    virtual int SetOwnerWindow(void*) { return 0; }
    virtual int OnClose() { return 0; }
    virtual int GetPsd(Platform::Hid::HidDevice&, std::span<uint8_t>) { return 0; }
    virtual int SetMatrix(int, int, std::span<const uint8_t>) { return 0; }
    virtual int GetMatrix(int, int, std::span<uint8_t>) { return 0; }
    virtual int WriteMacroData(std::span<const uint8_t>) { return 0; }
    virtual int ReadMacroData(std::span<uint8_t>) { return 0; }
    virtual int SetCfgTable(std::span<const uint8_t>) { return 0; }
    virtual int GetCfgTable(std::span<uint8_t>) { return 0; }
    virtual int SetGame(int, std::span<const uint8_t>) { return 0; }
    virtual int GetGame(int, std::span<uint8_t>) { return 0; }
    virtual int SetLedRgbTab(std::span<const uint8_t>) { return 0; }
    virtual int GetLedRgbTab(std::span<uint8_t>) { return 0; }
    virtual int SendMusic(std::span<const uint8_t>, int) { return 0; }
    virtual int GetOnline() { return 0; }

    uint32_t tag = kLiveTag;
    std::array<uint8_t, 6> m_nPsd {};
    void* ownerWindow = nullptr;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    int32_t closed = 1;
    int32_t version = 0;
    int32_t lastError = 0;
    int32_t multiBoard = 0;
    int32_t layerCount = 4;

protected:
    // Keeps a handle that passed the family's checks: closes the old one, reads the
    // version, marks the object open.
    void AdoptHandle(std::unique_ptr<Platform::Hid::HidDevice> handle);
    // "VID_%04X&PID_%04X" for this object's ids.
    std::string SearchPattern() const;

    std::unique_ptr<Platform::Hid::HidDevice> m_hDev;
};

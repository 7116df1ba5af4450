#pragma once

#include "hidbridge/CHidDev.h"

#include <optional>

// Keyboards whose vendor interface carries 520-byte feature reports. Tables move in
// chunks of up to 512 bytes, one feature report each; a read sends a request report
// and then fetches the chunk. There is no acknowledgement and no online query.
class CDrvV5UD final : public CHidDev {
public:
    static constexpr uint8_t kReportId = 0x06;
    static constexpr size_t kReportSize = 520;
    static constexpr size_t kChunkSize = 512;

    ~CDrvV5UD() override;

    void ClearHandle() override;
    int OpenHandle() override;
    int SetOwnerWindow(void* window) override;
    int OnClose() override { return 1; }
    int GetPsd(Platform::Hid::HidDevice& handle, std::span<uint8_t> password) override;
    int SetMatrix(int profile, int layer, std::span<const uint8_t> matrix) override;
    int GetMatrix(int profile, int layer, std::span<uint8_t> matrix) override;
    int WriteMacroData(std::span<const uint8_t> area) override;
    int ReadMacroData(std::span<uint8_t> area) override;
    int SetCfgTable(std::span<const uint8_t> table) override;
    int GetCfgTable(std::span<uint8_t> table) override;
    int SetGame(int slot, std::span<const uint8_t> table) override;
    int GetGame(int slot, std::span<uint8_t> table) override;
    int SetLedRgbTab(std::span<const uint8_t> table) override;
    int GetLedRgbTab(std::span<uint8_t> table) override;
    int SendMusic(std::span<const uint8_t> frame, int subIndex) override;
    int GetOnline() override { return 1; }

private:
    int WriteTransfer(uint8_t command, int subIndex, std::span<const uint8_t> data, uint32_t spacingMs);
    // Waits until the keyboard has had spacingMs since the last report on the open
    // handle, or the whole spacing from now when none went out since it was opened.
    void WaitSpacingSinceLastReport(uint32_t spacingMs);
    void NoteReport(const Platform::Hid::HidDevice& handle);
    int ReadTransfer(uint8_t command, int subIndex, std::span<uint8_t> destination);
    // Read transfers through any handle: the password is read before the handle is kept.
    int ReadTransferOn(Platform::Hid::HidDevice& handle, uint8_t command, int subIndex, std::span<uint8_t> destination);
    // One feature report with the family's three attempts; false after the last.
    bool SendWithRetries(Platform::Hid::HidDevice& handle, std::span<const uint8_t> report);
    void FailTransfer(Platform::Hid::HidDevice& handle, Platform::Hid::HidStatus status, const char* message);
    int MatrixSubIndex(int profile, int layer) const;

    // When the last report went to or came from the open handle, on the suite's clock.
    std::optional<uint64_t> m_lastReportUs;
};

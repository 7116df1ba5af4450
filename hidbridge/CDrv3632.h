#pragma once

#include "hidbridge/CHidDev.h"
#include "hidbridge/Packet3632.h"

// Keyboards whose vendor interface carries 20-byte input and output reports. Every
// table travels in 14-byte pieces, one output report each, and the keyboard
// acknowledges each piece with an input report; a read is one request answered by a
// stream of data reports. The keyboard also answers whether it is online; one that
// says it is not is not opened.
class CDrv3632 final : public CHidDev {
public:
    ~CDrv3632() override;

    void ClearHandle() override;
    int OpenHandle() override;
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
    // The keyboard's online byte, or -1 when it could not be read.
    int GetOnline() override;

private:
    enum class Resend { OnTimeout, Never };

    // Sends one report; 0, or the system error of a failed write.
    int32_t SendData_3632(Platform::Hid::HidDevice& handle, const Packet3632::Packet& packet);
    // Receives one report: 0, -2 nothing within a second, -3 unplugged, -1 other failure.
    int GetData_3632(Platform::Hid::HidDevice& handle, Packet3632::Packet& packet);
    // The write transfer: piece by piece, each acknowledged unless the command has bit 7.
    int AccessData(uint8_t command, int subIndex, std::span<const uint8_t> data, Resend resend, uint32_t spacingMs);
    // The read transfer through any handle: the open sequence reads before the handle is kept.
    int SendCMD_3632(Platform::Hid::HidDevice* handle, uint8_t command, int subIndex, std::span<uint8_t> destination);
    // The online byte through a handle, or -1.
    int ReadOnlineByte(Platform::Hid::HidDevice& handle);
    bool CheckPassword(Platform::Hid::HidDevice& handle);
    int MatrixSubIndex(int profile, int layer) const;
};

#pragma once

#include <cstdint>
#include <span>

class DeviceList;

// The QT70 family's framed transfer (QT70 and QT60E), shared by every upload to them
// (key tables, macros, lights): begin, header, the data, end and (for the tables)
// commit. Single packets go with read-back, the data without; the data's size is the
// length the exchange is given, so it sends size / 64 - 1 reports (one packet when 65
// or less). Answers true when every exchange succeeded; a failed exchange does not
// stop the ones after it.

// What a header announces in p1.
namespace Qt70Kind {
inline constexpr uint8_t kKeyTable = 0x11;
inline constexpr uint8_t kLightConfig = 0x13;
inline constexpr uint8_t kMacroArea = 0x15;
inline constexpr uint8_t kCustomSlot = 0x23;
} // namespace Qt70Kind

struct Qt70TransferFrame {
    uint8_t begin = 0x18; // 0x19 opens the macro area
    uint8_t kind = 0; // header p1
    uint8_t p2 = 0;
    uint8_t reportCount = 0; // header p8: the most data reports that follow
    uint32_t pauseAroundDataMs = 0; // the macro area needs 30 ms on either side
    bool commit = true;
};

// The key table: p2 tells the model's table apart, p8 the reports.
Qt70TransferFrame Qt70KeyTableFrame(uint8_t headerKind, uint8_t reportCount);
// The macro area opens with its own begin, pauses around its data and is not committed.
Qt70TransferFrame Qt70MacroAreaFrame(uint8_t reportCount);
// The light configuration; the QT60E names the profile in p2.
Qt70TransferFrame Qt70LightConfigFrame(uint8_t profile, uint8_t reportCount);
// A user light for custom slot 1 to 5 (p2 = 0x80 + slot).
Qt70TransferFrame Qt70CustomSlotFrame(int slot, uint8_t reportCount);

bool SendQt70Transfer(DeviceList& devices, int index, const Qt70TransferFrame& frame, std::span<const uint8_t> data);

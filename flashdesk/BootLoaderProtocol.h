#pragma once

#include <cstddef>
#include <cstdint>

namespace Flashdesk {

// The microcontroller's USB boot loader as the tool finds it, and the bytes of its
// commands. Everything travels in feature reports.
inline constexpr uint16_t kBootLoaderVendorId = 0x0603;
inline constexpr uint16_t kBootLoaderProductId = 0x1020;
inline constexpr uint16_t kVendorUsagePage = 0xFF00;
// The two interfaces are told apart by their feature report length (id included).
inline constexpr uint32_t kDataReportLength = 2050;
inline constexpr uint32_t kCommandReportLength = 6;

inline constexpr uint8_t kCommandReportId = 0x05;
inline constexpr uint8_t kDataReportId = 0x06;

inline constexpr uint8_t kSwitchToBootLoader = 0x75; // sent to the keyboard in normal mode
inline constexpr uint8_t kReadCommand = 0x52;
inline constexpr uint8_t kFetchAnswer = 0x72; // also marks data fetched from the device
inline constexpr uint8_t kEraseFill = 0x45;
inline constexpr uint8_t kWriteCommand = 0x57;
inline constexpr uint8_t kConfigurationErase = 0x65;
inline constexpr uint8_t kConfigurationData = 0x77; // also marks data sent to the device
inline constexpr uint8_t kFinishFill = 0x55;
inline constexpr uint8_t kStartFirmware = 0x5A;

inline constexpr size_t kChunkSize = 2048;
inline constexpr uint16_t kIdentificationAddress = 0xFCF0;
inline constexpr uint8_t kIdentifiedChip = 0x61;
inline constexpr uint16_t kConfigurationAddress = 0xFF80;
inline constexpr uint8_t kConfigurationPage = 0xFF;
inline constexpr uint8_t kConfigurationLength = 8;

// How many more times the chip can be programmed, from the identification answer's
// counter byte: one more bit is set by each programming.
inline int RemainingFromCounter(uint8_t counter)
{
    switch (counter) {
    case 0x00: return 8;
    case 0x01: return 7;
    case 0x03: return 6;
    case 0x07: return 5;
    case 0x0F: return 4;
    case 0x1F: return 3;
    case 0x3F: return 2;
    case 0x7F: return 1;
    default: return 0;
    }
}

} // namespace Flashdesk

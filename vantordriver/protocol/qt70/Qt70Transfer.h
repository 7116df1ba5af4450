#pragma once

#include "vantordriver/protocol/qt60/Qt60Reports.h"
#include "vantordriver/protocol/qt80/Qt80Chunks.h"

#include <array>
#include <cstdint>
#include <span>

class DeviceList;

// The framings of the directly driven families, shared by every upload to them (key
// tables, macros, lights): what goes out, in which order and with which pauses. Each
// answers true when every exchange succeeded; a failed exchange does not stop the
// ones after it unless said so.

// A QT70/QT60E transfer: begin, header, the data, end and (for the tables) commit.
// Single packets go with read-back, the data without; the data's size is the length
// the exchange is given, so it sends size / 64 - 1 reports (one packet when 65 or less).
struct Qt70TransferFrame {
    uint8_t begin = 0x18; // 0x19 opens the macro area
    uint8_t kind = 0; // header p1
    uint8_t p2 = 0;
    uint8_t reportCount = 0; // header p8
    uint32_t pauseAroundDataMs = 0; // the macro area needs 30 ms on either side
    bool commit = true;
};

bool SendQt70Transfer(DeviceList& devices, int index, const Qt70TransferFrame& frame, std::span<const uint8_t> data);

// A QT80 image in chunks of one kind (key table 0x09, colour table 0x0B) between begin
// and end: the cable writes without waiting for an answer, the receiver waits for each
// and gets 1 ms after begin; every chunk is followed by 1 ms.
bool SendQt80Table(DeviceList& devices, int index, Qt80Link link, uint8_t kind, std::span<const Qt80Chunk> chunks);

// The QT80 macro area: every report waits for its answer; the receiver gets 1 ms after
// each chunk, both 1 ms before end.
bool SendQt80MacroArea(DeviceList& devices, int index, Qt80Link link, std::span<const Qt80Chunk> chunks);

// One 2048-byte QT60 report.
bool SendQt60Report(DeviceList& devices, int index, const Qt60Report& report);
// A QT60 report whose answer (the report of the same id) replaces it; false leaves the
// report as it was.
bool ExchangeQt60Report(DeviceList& devices, int index, Qt60Report& report);

// The QT80 packets: begin, end and one chunk of an image.
std::array<uint8_t, 64> Qt80BeginPacket();
std::array<uint8_t, 64> Qt80EndPacket();
std::array<uint8_t, 64> Qt80ChunkPacket(uint8_t kind, const Qt80Chunk& chunk);

#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace Flashdesk {

// The microcontroller's program memory that an image may fill: 60 KB, addresses
// 0x0000 to 0xEFFF.
inline constexpr size_t kMaxImageSize = 61440;

// The loader's results, numbered as the settings dialog and the batch tool read them.
enum class HexResult {
    FileNotOpened = 1,
    Loaded = 2,
    BeyondLimit = 3,
};

struct HexImage {
    HexResult result = HexResult::FileNotOpened;
    // The flat image up to its highest written address; empty unless Loaded.
    std::vector<uint8_t> image;
};

// Reads an Intel HEX text the way the boot loader's tools always have: every line up
// to the end record is a data line (record types and checksums are not examined), gaps
// stay 0, and a line that breaks the syntax is read as far as its characters allow.
// Only the address limit fails the read.
HexImage ReadHexText(std::FILE* file);

// Loads a HEX file and reports a failure the user must see through the platform
// message box (caption "Error", the path followed by the reason).
HexImage LoadHexFile(const std::string& path);

// The flat image file that belongs to a HEX file: its extension replaced by "bin",
// or ".bin" appended when the file name has none.
std::string BinPathFor(const std::string& hexPath);

enum class ConversionResult {
    Converted,
    HexNotLoaded, // the loader said why
    NotWritten, // the output could not be written (or is the input itself)
};

// Loads the HEX file and, when it loads, replaces binPath with the image. The output
// appears whole or not at all, and the input is never overwritten.
ConversionResult ConvertHexToBin(const std::string& hexPath, const std::string& binPath);

} // namespace Flashdesk

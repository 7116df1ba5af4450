/*
 * Turns the per-model key tables into compile-time lists of sampling points, one per key, which
 * MusicPage reads to colour the keys from the visualiser's picture. Table cells map to picture
 * positions by fixed steps, and empty cells are dropped.
 */
#include "vantordriver/music/MusicKeyGrid.h"

#include "vantordriver/device/DeviceTypes.h"

#include <array>

namespace {

constexpr int kRows = 5;
constexpr int kColumns = 15;
constexpr int kFirstRow = 8;
constexpr int kRowStep = 12;
constexpr int kColumnStep = 17;

using KeyRows = std::array<std::array<int, kColumns>, kRows>;

// 0 where no key samples the picture.
constexpr KeyRows kQt60EKeys { {
    { 0x29, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x2D, 0x2E, 0, 0x2A },
    { 0x2B, 0x14, 0x1A, 0x08, 0x15, 0x17, 0x1C, 0x18, 0x0C, 0x12, 0x13, 0x2F, 0x30, 0, 0x31 },
    { 0x39, 0x04, 0x16, 0x07, 0x09, 0x0A, 0x0B, 0x0D, 0x0E, 0x0F, 0x33, 0x34, 0, 0, 0x28 },
    { 0xE1, 0, 0x1D, 0x1B, 0x06, 0x19, 0x05, 0x11, 0x10, 0x36, 0x37, 0x38, 0xE5, 0x52, 0x4C },
    { 0xE0, 0xE3, 0xE2, 0, 0, 0x2C, 0, 0, 0, 0, 0, 0xE6, 0x65, 0xE4, 0xAF },
} };

// The H70's slash key (0x38) sits twice in its grid; the later position wins.
constexpr KeyRows kH70Keys { {
    kQt60EKeys[0],
    kQt60EKeys[1],
    kQt60EKeys[2],
    { 0xE1, 0, 0x1D, 0x1B, 0x06, 0x19, 0x05, 0x11, 0x10, 0x36, 0x37, 0x38, 0xE5, 0x52, 0x38 },
    { 0xE0, 0xE3, 0xE2, 0, 0, 0x2C, 0, 0, 0, 0, 0xE6, 0xFA, 0x50, 0x51, 0x4F },
} };

// Walks row by row, left to right, so the list keeps table order. The cell at row 3, column 14
// samples column 238, row 44.
template <size_t N> constexpr std::array<MusicGridKey, N> GridOf(const KeyRows& rows)
{
    std::array<MusicGridKey, N> grid {};
    size_t next = 0;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (const int keyCode = rows[static_cast<size_t>(r)][static_cast<size_t>(c)]; keyCode != 0)
                grid[next++] = { { c * kColumnStep, kFirstRow + r * kRowStep }, keyCode };
    return grid;
}

constexpr size_t CountKeys(const KeyRows& rows)
{
    size_t count = 0;
    for (const auto& row : rows)
        for (int keyCode : row)
            count += keyCode != 0 ? 1 : 0;
    return count;
}

// CountKeys sizes each array exactly, 63 keys for the QT60E and 64 for the H70, so no empty
// entries follow the last key.
constexpr auto kQt60EGrid = GridOf<CountKeys(kQt60EKeys)>(kQt60EKeys);
constexpr auto kH70Grid = GridOf<CountKeys(kH70Keys)>(kH70Keys);

} // namespace

std::span<const MusicGridKey> MusicGridOf(int deviceType)
{
    if (deviceType == DeviceType::kQt60E)
        return kQt60EGrid;
    if (deviceType == DeviceType::kH70)
        return kH70Grid;
    // MusicPage takes an empty span to mean a model without music frames.
    return {};
}

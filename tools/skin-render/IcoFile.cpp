/*
 * Converts between a single cairo surface and an icon file that stores it as PNG. WriteIcoFile
 * encodes the surface into memory through AppendBytes, then prefixes a 6-byte header and one
 * 16-byte directory entry. That entry's little-endian fields give the PNG's size and its offset,
 * 22. PngOfIcoFile checks that header and cuts out the bytes named by the first entry.
 */
#include "tools/skin-render/IcoFile.h"

#include <fstream>

namespace {

constexpr size_t kHeaderSize = 6;
constexpr size_t kDirectoryEntrySize = 16;

void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t LittleEndianAt(std::span<const uint8_t> bytes, size_t offset, int width)
{
    uint32_t value = 0;
    for (int i = 0; i < width; ++i)
        value |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
    return value;
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

bool WriteIcoFile(cairo_surface_t* image, const std::filesystem::path& path)
{
    std::vector<uint8_t> png;
    if (cairo_surface_write_to_png_stream(image, AppendBytes, &png) != CAIRO_STATUS_SUCCESS)
        return false;
    int width = cairo_image_surface_get_width(image);
    int height = cairo_image_surface_get_height(image);
    // The directory stores each side in one byte, so 256 is the largest size it can hold.
    if (width > 256 || height > 256)
        return false;
    std::vector<uint8_t> ico;
    PutLittleEndian(ico, 0, 2); // reserved
    PutLittleEndian(ico, 1, 2); // icon
    PutLittleEndian(ico, 1, 2); // one image
    ico.push_back(static_cast<uint8_t>(width % 256)); // 0 means 256
    ico.push_back(static_cast<uint8_t>(height % 256));
    ico.push_back(0);               // no palette
    ico.push_back(0);               // reserved
    PutLittleEndian(ico, 1, 2);     // colour planes
    PutLittleEndian(ico, 32, 2);    // bits per pixel
    PutLittleEndian(ico, static_cast<uint32_t>(png.size()), 4);
    PutLittleEndian(ico, kHeaderSize + kDirectoryEntrySize, 4);
    ico.insert(ico.end(), png.begin(), png.end());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(ico.data()), static_cast<std::streamsize>(ico.size()));
    return static_cast<bool>(file);
}

std::vector<uint8_t> PngOfIcoFile(std::span<const uint8_t> ico)
{
    if (ico.size() < kHeaderSize + kDirectoryEntrySize || LittleEndianAt(ico, 0, 2) != 0 ||
        LittleEndianAt(ico, 2, 2) != 1 || LittleEndianAt(ico, 4, 2) < 1)
        return {};
    // Bytes 8 and 12 of the first directory entry hold the image size and its offset.
    size_t size = LittleEndianAt(ico, kHeaderSize + 8, 4);
    size_t offset = LittleEndianAt(ico, kHeaderSize + 12, 4);
    // Comparing by subtraction means a large size cannot overflow offset + size. An offset of 22
    // with a size of 100 passes only when the file holds at least 122 bytes.
    if (offset > ico.size() || size > ico.size() - offset)
        return {};
    return {ico.begin() + static_cast<std::ptrdiff_t>(offset), ico.begin() + static_cast<std::ptrdiff_t>(offset + size)};
}

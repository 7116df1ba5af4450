/*
 * Loads a rendered image back from disk as a cairo surface. The whole file is read into memory, an
 * icon file is first reduced to the PNG bytes it holds, and cairo's PNG reader then pulls from
 * that buffer through a callback.
 */
#include "tools/skin-render/SkinImageFile.h"

#include "tools/skin-render/IcoFile.h"

#include <fstream>
#include <algorithm>
#include <iterator>
#include <span>
#include <vector>

namespace {

struct ByteReader {
    std::span<const uint8_t> bytes;
    size_t offset = 0;
};

// The read callback for cairo's PNG stream: it serves bytes in order, and reports a read error
// instead of a short read when fewer than length bytes remain.
cairo_status_t ReadBytes(void* closure, unsigned char* data, unsigned int length)
{
    auto* reader = static_cast<ByteReader*>(closure);
    if (reader->bytes.size() - reader->offset < length)
        return CAIRO_STATUS_READ_ERROR;
    std::copy_n(reader->bytes.begin() + static_cast<std::ptrdiff_t>(reader->offset), length, data);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

SkinSurface LoadSkinImage(const std::filesystem::path& path)
{
    SkinSurface none(nullptr, cairo_surface_destroy);
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return none;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (path.extension() == ".ico")
        bytes = PngOfIcoFile(bytes);
    ByteReader reader{bytes};
    SkinSurface surface(cairo_image_surface_create_from_png_stream(ReadBytes, &reader), cairo_surface_destroy);
    // On failure cairo returns an error surface, not null. That surface is destroyed when surface
    // goes out of scope, and the caller gets null instead.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return none;
    return surface;
}

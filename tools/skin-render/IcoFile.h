#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

// Icon files (".ico") holding one PNG image, the form every icon reader since 2006
// understands and the only one that needs no bitmap conversion.
bool WriteIcoFile(cairo_surface_t* image, const std::filesystem::path& path);
// The PNG bytes of the first image of an icon file, or nothing when it is not one.
std::vector<uint8_t> PngOfIcoFile(std::span<const uint8_t> ico);

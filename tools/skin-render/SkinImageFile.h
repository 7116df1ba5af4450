#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>

using SkinSurface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Reads a rendered skin image (PNG, or the PNG inside an icon file) as an ARGB32
// surface; null when it cannot be read.
SkinSurface LoadSkinImage(const std::filesystem::path& path);

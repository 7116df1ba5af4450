#pragma once

#include "tools/skin-render/LookContext.h"

#include <filesystem>
#include <string>

// Draws every frame of one table row into a strip and writes it below the output folder
// under the row's name: PNG, or for a ".ico" name an icon file holding the PNG.
// Returns an empty string, or what went wrong.
std::string RenderSkin(const SkinEntry& entry, const LookContext& context, const std::filesystem::path& outputFolder);

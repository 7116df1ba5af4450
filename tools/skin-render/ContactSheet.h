#pragma once

#include "tools/skin-render/SkinTable.h"

#include <filesystem>
#include <string>

// One picture of every rendered image for review: each image at 100 % on a mid-grey and
// on a dark tile, with its name, frame count and size. Returns an empty string, or what
// went wrong (a missing image is shown as missing and reported).
std::string MakeContactSheet(const SkinTable& table, const std::filesystem::path& skinFolder,
                             const std::filesystem::path& output);

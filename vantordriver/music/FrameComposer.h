#pragma once

#include "vantordriver/music/MusicPictures.h"

#include <array>
#include <span>

// A visualiser frame kept as what its pixels follow from: rows 1 to 63 are bars that
// grow from the bottom, lit from the foreground picture and dark from the background
// picture; row 0 is a level bar that grows from the middle with the level of column 5.
// Only the pixels read are worked out: the keyboards read 75 of the 16 384, and a frame
// that is never read costs no drawing.
struct FrameBars {
    std::array<float, MusicPicture::kWidth> levels {}; // the spectrum, one level per column
};

// The bars of a spectrum (one level per column, 0 to 1).
FrameBars BarsOf(std::span<const float, MusicPicture::kWidth> spectrum);

// Whether the pixel at column 0 to 255, row 0 to 63 of the frame shows the foreground
// picture; the others show the background picture.
bool ShowsForeground(const FrameBars& bars, int column, int row);

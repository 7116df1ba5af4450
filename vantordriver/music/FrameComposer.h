#pragma once

#include "vantordriver/music/MusicPictures.h"

#include <span>

// One visualiser frame from the spectrum (one level per column, 0 to 1): rows 1 to 63
// are bars that grow from the bottom, lit from the foreground picture and dark from the
// background picture; row 0 is a level bar that grows from the middle with the level
// of column 5.
void ComposeFrame(std::span<const float, MusicPicture::kWidth> spectrum, MusicPicture::ConstPixels foreground,
    MusicPicture::ConstPixels background, MusicPicture::Pixels frame);

#pragma once

#include "vantordriver/music/MusicPictures.h"

#include <array>
#include <span>

// The first lit row (1 to 63) of each column's bar, 64 where none is: a bar always
// lights the bottom rows of its column.
using BarTops = std::array<int, MusicPicture::kWidth>;

// One visualiser frame from the spectrum (one level per column, 0 to 1): rows 1 to 63
// are bars that grow from the bottom, lit from the foreground picture and dark from the
// background picture; row 0 is a level bar that grows from the middle with the level
// of column 5.
void ComposeFrame(std::span<const float, MusicPicture::kWidth> spectrum, MusicPicture::ConstPixels foreground,
    MusicPicture::ConstPixels background, MusicPicture::Pixels frame);

// The same frame in steps, so that a frame drawn over an older one from the same
// pictures only changes the pixels a bar crossed since: the tops of the spectrum's
// bars; rows 1 to 63 in full; rows 1 to 63 over a frame whose bars stood at before;
// and row 0.
BarTops BarTopsOf(std::span<const float, MusicPicture::kWidth> spectrum);
void ComposeBars(const BarTops& tops, MusicPicture::ConstPixels foreground, MusicPicture::ConstPixels background,
    MusicPicture::Pixels frame);
void UpdateBars(const BarTops& tops, const BarTops& before, MusicPicture::ConstPixels foreground,
    MusicPicture::ConstPixels background, MusicPicture::Pixels frame);
void ComposeLevelRow(std::span<const float, MusicPicture::kWidth> spectrum, MusicPicture::ConstPixels foreground,
    MusicPicture::ConstPixels background, MusicPicture::Pixels frame);

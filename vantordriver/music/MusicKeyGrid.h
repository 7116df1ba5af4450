#pragma once

#include "vantordriver/music/Visualizer.h"

#include <span>

// Where the keys of a keyboard sample the visualiser's picture: 5 rows (8, 20, 32, 44,
// 56) by 15 columns (0, 17, … 238), each position a key code or none.
struct MusicGridKey {
    PicturePoint point;
    int keyCode = 0;
};

// The keys of the models that take music frames (QT60E and H70), row by row; empty for
// every other model.
std::span<const MusicGridKey> MusicGridOf(int deviceType);

#pragma once

#include "zkui/core/ZKTypes.h"
#include "zkui/render/RenderTypes.h"

namespace ZKUI {

// The pickers' thumb: a light ring with a dark one offset by a pixel, so that it shows
// on every colour. topLeft is the corner of its 8 × 8 box.
void DrawPaletteThumb(HDC dc, CPoint topLeft);

} // namespace ZKUI

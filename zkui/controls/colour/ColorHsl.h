#pragma once

#include "zkui/core/ZKTypes.h"
#include "zkui/core/ZKUIExport.h"
#include "zkui/render/RenderTypes.h"

namespace ZKUI {

// The pickers' colour model: hue in whole degrees 0..360, saturation and lightness in
// half-percent steps 0..200.
struct Hsl {
    int h = 0;
    int s = 0;
    int l = 0;
    bool operator==(const Hsl&) const = default;
};

ZKUI_API COLORREF HslToRgb(int h, int s, int l);
ZKUI_API Hsl RgbToHsl(COLORREF colour);
// The COLORREF of a drawing colour (its alpha dropped).
ZKUI_API COLORREF ColorRefOf(ARGB colour);

} // namespace ZKUI

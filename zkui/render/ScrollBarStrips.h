#pragma once

#include "zkui/render/RenderTypes.h"

namespace ZKUI {

// Draws the scroll-bar strips of three frames side by side: the track, the thumb under
// the pointer, the thumb otherwise; 5 pixels thick like the bars that use them.
Image DrawScrollBarStrip(bool vertical);

} // namespace ZKUI

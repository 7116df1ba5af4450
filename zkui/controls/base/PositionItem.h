#pragma once

#include "zkui/core/ZKUIExport.h"

namespace ZKUI {

// One edge of a relative position: an offset from an edge (mode 0), from the middle
// (mode 1) or a percentage of the span (mode 2); fromFar measures from the far edge.
struct ZK_POSITION_ITEM {
    int mode = 0;
    bool fromFar = false;
    float value = 0;
};

// The coordinate an edge stands for between low and high; 0 for an unknown mode.
ZKUI_API int PositionItem2Value(const ZK_POSITION_ITEM& item, int low, int high);

} // namespace ZKUI

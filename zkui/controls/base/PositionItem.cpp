/*
 * Turns one relative edge into an absolute coordinate between two bounds.
 */
#include "zkui/controls/base/PositionItem.h"

#include <algorithm>

namespace ZKUI {

int PositionItem2Value(const ZK_POSITION_ITEM& item, int low, int high)
{
    switch (item.mode) {
    case 0:
        return static_cast<int>(item.fromFar ? high - item.value : low + item.value);
    case 1: {
        // The middle uses integer halving: low 0 and high 101 give a middle of 50.
        const float middle = low + (high - low) / 2;
        return static_cast<int>(item.fromFar ? middle - item.value : middle + item.value);
    }
    case 2:
        // Mode 2 with value 30 between 0 and 200 gives 60, and the result is capped at high.
        return std::min(high, static_cast<int>(low + (high - low) * item.value / 100));
    default:
        return 0;
    }
}

} // namespace ZKUI

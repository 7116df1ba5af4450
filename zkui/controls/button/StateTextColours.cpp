/*
 * Looks up a state's title colour, clamping the state to 0 through 3.
 */
#include "zkui/controls/button/StateTextColours.h"

#include <algorithm>

namespace ZKUI {

ARGB StateTextColours::For(int state) const { return m_colours[std::clamp(state, 0, 3)]; }

} // namespace ZKUI

#pragma once

#include "zkui/core/ZKUIExport.h"
#include "zkui/render/RenderTypes.h"

#include <array>

namespace ZKUI {

// The title colours of the text-coloured buttons, one per button state (normal, hot,
// pressed, disabled).
class ZKUI_API StateTextColours {
public:
    StateTextColours(ARGB normal, ARGB hot, ARGB pressed, ARGB disabled) : m_colours { normal, hot, pressed, disabled } {}

    void Set(ARGB normal, ARGB hot, ARGB pressed, ARGB disabled) { m_colours = { normal, hot, pressed, disabled }; }
    // The colour of a state; two-valued buttons pass their state modulo four.
    ARGB For(int state) const;

private:
    std::array<ARGB, 4> m_colours;
};

} // namespace ZKUI

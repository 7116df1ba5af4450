#pragma once

#include "zkui/core/ZKTypes.h"
#include "zkui/render/RenderTypes.h"

#include <cstdint>
#include <string>

namespace ZKUI {

// One entry of a combo box and of its drop-down list.
struct ComboItem {
    std::string text;
    // A skin file drawn before the text; empty for none.
    std::string iconFile;
    // A swatch drawn before the text when its alpha is not 0.
    ARGB colour = 0;
    int32_t data = 0;
    CRect rect;
};

} // namespace ZKUI

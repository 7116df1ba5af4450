#pragma once

#include "zkui/controls/scroll/MScroll.h"

#include <string>

namespace ZKUI {

// The horizontal bar that every panel, list and drop-down owns.
class ZKUI_API CScrollHorizontal : public MScroll {
public:
    CScrollHorizontal(MObject* parent, UINT id, CRect rect, BOOL visible = TRUE, BOOL enabled = TRUE);

    const char* GetClassNameW() const override;
};

} // namespace ZKUI

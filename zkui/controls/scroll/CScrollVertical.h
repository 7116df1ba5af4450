#pragma once

#include "zkui/controls/scroll/MScroll.h"

#include <string>

namespace ZKUI {

// The vertical bar that every panel, list and drop-down owns.
class ZKUI_API CScrollVertical : public MScroll {
public:
    CScrollVertical(MObject* parent, UINT id, CRect rect, BOOL visible = TRUE, BOOL enabled = TRUE);

    const char* GetClassNameW() const override;
};

} // namespace ZKUI

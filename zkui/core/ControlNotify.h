#pragma once

#include "zkui/core/ZKTypes.h"

namespace ZKUI {

// What a control reports to its parent through OnBaseMessage(id, code, wParam, lParam).
enum ControlNotifyCode : UINT {
    MCTL_PRESSED = 1,
    MCTL_CLICKED = 2,
    MCTL_DBLCLK = 3,
    MCTL_RCLICK = 5,
    MCTL_CHECKCHANGED = 7,
    MCTL_SCROLLED = 8,
    MCTL_TABCLICKED = 9,
    MCTL_HOVER = 11,
    MCTL_CANCELED = 24,
    MCTL_TEXTCHANGED = 26,
    MCTL_COLORCHANGED = 27,
    MCTL_VALUECHANGED = 28,
    MCTL_EDITEND = 29,
    MCTL_EDITBEGIN = 30,
    MCTL_EDITCLICK = 31,
    // A list row dragged to another place: wParam the old index, lParam the new one.
    MCTL_ITEMMOVED = 40,
};

// Posted by DoOK, DoCancel, DoClose, DoYes and DoNo with the dialog result in wParam.
constexpr UINT UM_CLOSEREQUEST = 0x442;

} // namespace ZKUI

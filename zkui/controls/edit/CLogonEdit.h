#pragma once

#include "zkui/controls/edit/MEditEx.h"

namespace ZKUI {

// The log-on form's edit: an MEditEx by another name.
class ZKUI_API CLogonEdit : public MEditEx {
public:
    using MEditEx::MEditEx;
};

} // namespace ZKUI

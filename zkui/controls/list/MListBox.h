#pragma once

#include "zkui/controls/list/ZKListBox.h"

#include <string>

namespace ZKUI {

// A plain list whose rows show an image-list icon and a text; it has no row buttons.
class ZKUI_API MListBox : public ZKListBox {
public:
    MListBox(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
};

} // namespace ZKUI

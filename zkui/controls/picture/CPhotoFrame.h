#pragma once

#include "zkui/controls/button/MButton.h"

namespace ZKUI {

// A picture in a frame that is pressed like a button: the picture (SetImage, one
// frame) is stretched inside a border whose colour follows the button state.
class ZKUI_API CPhotoFrame : public MButton {
public:
    static constexpr int kBorder = 2;

    CPhotoFrame(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

protected:
    void RenderState(HDC cache, int state, CRect slot) override;
};

} // namespace ZKUI

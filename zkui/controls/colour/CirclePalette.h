#pragma once

#include "zkui/controls/colour/PicturePalette.h"

namespace ZKUI {

// A round colour wheel: the ring stays within the wheel, a point outside it picks the
// colour at the rim in that direction.
class ZKUI_API CirclePalette : public PicturePalette {
public:
    CirclePalette(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    void InitControl(PaintManager* manager) override;
    int GetRadius() const;

protected:
    CPoint KeepOnPicture(CPoint point) const override;
    // The wheel's centre: the ring starts on the picture, not beside it.
    CPoint HomePoint(CRect rect) const override { return rect.CenterPoint(); }
};

} // namespace ZKUI

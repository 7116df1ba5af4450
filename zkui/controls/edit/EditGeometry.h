#pragma once

#include "zkui/core/ZKTypes.h"
#include "zkui/render/ImgResInfo.h"
#include "zkui/render/RenderTypes.h"

#include "platform/ui/TextEntry.h"

namespace ZKUI {

// What the edit controls share about where their parts go and how their entry looks.
namespace EditGeometry {

// An icon at the right of a control: its right edge 9 pixels inside, vertically
// centred; empty without an icon.
CRect RightIconRect(CRect control, const ImgResInfo* icon);
// One line of text in area's width, font size + 2 high, centred in the control.
CRect SingleLineRect(CRect area, CRect control, int fontSize);
// An entry drawing in the control's font and (opaque) text colour.
Platform::Ui::TextEntryStyle EntryStyleFor(const TextFont& font, ARGB textColour);

} // namespace EditGeometry

} // namespace ZKUI

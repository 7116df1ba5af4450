#pragma once

#include "tools/skin-render/LookContext.h"

// The keyboard pictures, drawn from the model's element of KeyboardLayout.xml (named by
// the argument) so that every cap covers its key rectangle exactly.
//   Keyboard: the selection look; opaque caps, since the control draws the picture
//     over a white fill and lays its own highlights on top.
//   KeyboardRgb: the colour-display look; the control fills each key rectangle with the
//     key's colour first, and the caps let about two thirds of it through.
namespace KeyboardPicture {
std::string Keyboard(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);
std::string KeyboardRgb(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);
} // namespace KeyboardPicture

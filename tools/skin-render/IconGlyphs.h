#pragma once

#include "tools/skin-render/SkinCanvas.h"

#include <cairo.h>

#include <cstdint>
#include <string_view>

// The line icons of the suite, drawn on a 24-unit grid scaled into the box, with a pen
// of 2 px (1.5 px in boxes under 20 px, where 2 px would fill the glyph).
// Returns false for a name it does not know.
bool DrawGlyph(cairo_t* cr, std::string_view name, const SkinCanvas::Box& box, uint32_t argb);

#pragma once

#include "tools/skin-render/SkinTable.h"

#include <cairo.h>

#include <string>

// What a look needs besides its table row.
struct LookContext {
    std::string layoutText; // KeyboardLayout.xml, for the keyboard pictures
};

// Draws one frame; the context's origin is the frame's top-left corner and the frame is
// clipped. Returns an empty string, or what went wrong.
using LookDrawing = std::string (*)(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);

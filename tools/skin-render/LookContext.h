#pragma once

#include "tools/skin-render/SkinCanvas.h"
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

// The whole of one frame, in the frame's own coordinates.
inline SkinCanvas::Box FrameBox(const SkinEntry& entry)
{
    return {0, 0, static_cast<double>(entry.frameWidth), static_cast<double>(entry.frameHeight)};
}

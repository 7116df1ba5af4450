#pragma once

#include "tools/skin-render/LookContext.h"

// Frames of the icon images: the title-row buttons, plain icons, light-mode icons, list
// row icons and buttons, and menu icons. The argument names the glyph.
namespace IconLooks {
std::string TitleButton(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);
std::string PlainIcon(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);
std::string ModeIcon(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);
std::string RowIcon(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);
std::string RowButton(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);
std::string MenuIcon(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);
} // namespace IconLooks

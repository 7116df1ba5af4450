/*
 * Declares the drawing functions for the skin surfaces, one function per kind of image. All twelve
 * share one signature: a cairo context to draw on, the skin table row, a frame number and the
 * shared LookContext, which among other things carries the layout file's text. Each returns a
 * std::string. Because the signature is the same, a caller can reach any of them in the same way.
 */
#pragma once

#include "tools/skin-render/LookContext.h"

// Surfaces: window backgrounds, pop-up backgrounds, the model plate, separators, tip
// arrows, the colour strip, the loading logo and the application icon.
namespace SurfaceLooks {
std::string MainWindow(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);
std::string MacroWindow(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);
std::string Plate(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);
std::string Popup(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);
std::string TipArrow(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);
std::string Separator(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);
std::string HueStrip(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);
std::string HueField(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);
std::string HueWheel(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);
std::string Spinner(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);
std::string Logo(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);
std::string AppIcon(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);
} // namespace SurfaceLooks

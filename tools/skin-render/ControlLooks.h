#pragma once

#include "tools/skin-render/LookContext.h"

// Frames of the interactive controls: push and tab buttons, edits, check boxes, radio
// indicators, switches, sliders, scroll bars and spin buttons.
namespace ControlLooks {
std::string PushButton(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);
std::string TabButton(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);
std::string EditBox(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);
std::string CheckBox(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);
std::string Radio(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);
std::string Switch(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);
std::string SliderTrack(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);
std::string SliderThumb(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);
std::string ScrollBar(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);
std::string SpinButton(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context);
} // namespace ControlLooks

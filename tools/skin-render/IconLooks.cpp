#include "tools/skin-render/IconLooks.h"

#include "tools/skin-render/IconGlyphs.h"
#include "tools/skin-render/Palette.h"

using SkinCanvas::Box;

namespace IconLooks {

namespace {

std::string Glyph(cairo_t* cr, const SkinEntry& entry, const Box& box, uint32_t argb)
{
    if (DrawGlyph(cr, entry.argument, box, argb))
        return {};
    return "no glyph named " + entry.argument;
}

// The glyph colour of a four-state icon.
uint32_t StateColour(FrameState state)
{
    switch (state) {
    case FrameState::Hot:
        return Palette::kTextPrimary;
    case FrameState::Pressed:
        return Palette::kAccent;
    case FrameState::Disabled:
        return Palette::kHairline;
    default:
        return Palette::kTextSecondary;
    }
}

// The two language buttons are the only images with text: the language's own short name.
std::string LanguageMark(cairo_t* cr, const SkinEntry& entry, const Box& box, uint32_t argb)
{
    if (entry.argument == "lan_1033") {
        SkinCanvas::CentredText(cr, box, "EN", "Liberation Sans", 9, argb, SkinCanvas::TextWeight::Bold);
        return {};
    }
    SkinCanvas::CentredText(cr, box, "中", "WenQuanYi Micro Hei", 12, argb);
    return {};
}

} // namespace

std::string TitleButton(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext&)
{
    FrameState state = StateOfFrame(frame);
    Box box = FrameBox(entry);
    if (state == FrameState::Hot || state == FrameState::Pressed)
        SkinCanvas::FillRounded(cr, box, 4, state == FrameState::Hot ? Palette::kRaisedHot : Palette::kRaisedPressed);
    uint32_t colour = StateColour(state);
    // Closing turns red under the pointer; the connection shows green while a keyboard
    // is there, like the model label beside it.
    if (entry.argument == "close" && state == FrameState::Hot)
        colour = Palette::kDangerHot;
    if (entry.argument == "close" && state == FrameState::Pressed)
        colour = Palette::kDangerPressed;
    if (entry.argument == "usb" && state != FrameState::Disabled)
        colour = Palette::kConnected;
    if (entry.argument.starts_with("lan_"))
        return LanguageMark(cr, entry, box, colour);
    return Glyph(cr, entry, box, colour);
}

std::string PlainIcon(cairo_t* cr, const SkinEntry& entry, int, const LookContext&)
{
    return Glyph(cr, entry, FrameBox(entry), Palette::kTextSecondary);
}

std::string ModeIcon(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext&)
{
    return Glyph(cr, entry, FrameBox(entry), frame == 0 ? Palette::kTextSecondary : Palette::kAccent);
}

std::string RowIcon(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext&)
{
    // The second frame stands on the selected row, which is filled with the accent.
    return Glyph(cr, entry, FrameBox(entry), frame == 0 ? Palette::kTextSecondary : Palette::kTextPrimary);
}

std::string RowButton(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext&)
{
    // Row buttons appear on the hot row (filled with the list's row or accent colour), so
    // they are light; under the pointer they sit on a dark tile, deleting in red.
    Box box = FrameBox(entry);
    if (frame == 0)
        return Glyph(cr, entry, box, Palette::kTextPrimary);
    SkinCanvas::FillRounded(cr, box, 4, Palette::kRaisedPressed);
    return Glyph(cr, entry, box, entry.argument == "trash" ? Palette::kDangerHot : Palette::kTextPrimary);
}

std::string MenuIcon(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext&)
{
    return Glyph(cr, entry, FrameBox(entry), StateColour(StateOfFrame(frame)));
}

} // namespace IconLooks

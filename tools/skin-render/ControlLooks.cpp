/*
 * Draws one frame of each interactive control within the entry's frame size. Most looks turn the
 * frame number into a FrameState with StateOfFrame and choose fill and edge colours from it.
 * Disabled frames keep the normal colours at kDisabledAlpha. Switch and SpinButton take their
 * variant from entry.argument, and ScrollBar reads the frame number directly. Every look returns
 * an empty string.
 */
#include "tools/skin-render/ControlLooks.h"

#include "tools/skin-render/Palette.h"
#include "tools/skin-render/SkinCanvas.h"

#include <algorithm>
#include <cmath>

using SkinCanvas::Box;

namespace ControlLooks {

namespace {

constexpr double kButtonRadius = 4;
// Disabled frames are the normal look at reduced strength, so they read as the same
// control switched off rather than a different one.
constexpr double kDisabledAlpha = 0.45;

uint32_t RaisedFill(FrameState state)
{
    switch (state) {
    case FrameState::Hot:
        return Palette::kRaisedHot;
    case FrameState::Pressed:
        return Palette::kRaisedPressed;
    default:
        return Palette::kRaised;
    }
}

// Only Disabled dims; hot and pressed frames differ by colour and stay at full strength.
double StateAlpha(FrameState state)
{
    return state == FrameState::Disabled ? kDisabledAlpha : 1.0;
}

void CheckMark(cairo_t* cr, const Box& box, uint32_t argb)
{
    SkinCanvas::LinePen(cr, argb, 2.0);
    // The tick's three points are fractions of the box, so the tick scales with the box.
    cairo_move_to(cr, box.x + box.width * 0.25, box.y + box.height * 0.52);
    cairo_line_to(cr, box.x + box.width * 0.43, box.y + box.height * 0.70);
    cairo_line_to(cr, box.x + box.width * 0.76, box.y + box.height * 0.32);
    cairo_stroke(cr);
}

} // namespace

std::string PushButton(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext&)
{
    FrameState state = StateOfFrame(frame);
    Box box = FrameBox(entry);
    double alpha = StateAlpha(state);
    SkinCanvas::FillRounded(cr, box, kButtonRadius, RaisedFill(state), alpha);
    uint32_t edge = state == FrameState::Hot ? Palette::kTextDisabled : Palette::kHairline;
    SkinCanvas::Hairline(cr, box, kButtonRadius, edge, alpha);
    return {};
}

std::string TabButton(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext&)
{
    // Frame 2 is both "pressed" and "checked": the current page. It carries the accent
    // edge at the left, inside the unscaled corner column, so that stretching keeps it.
    FrameState state = StateOfFrame(frame);
    Box box = FrameBox(entry);
    double alpha = StateAlpha(state);
    // The current page is drawn at full strength with no alpha. Its accent strip is 3 wide and
    // runs from 5 below the top to 5 above the bottom, so a 28-high frame gets an 18-high strip.
    if (state == FrameState::Pressed) {
        SkinCanvas::FillRounded(cr, box, kButtonRadius, Palette::kRaisedHot);
        SkinCanvas::Hairline(cr, box, kButtonRadius, Palette::kHairline);
        SkinCanvas::FillRounded(cr, {1, 5, 3, box.height - 10}, 1.5, Palette::kAccent);
        return {};
    }
    // Unselected tabs swap PushButton's fills: Hot gets kRaised and every other state
    // kRaisedPressed.
    uint32_t fill = state == FrameState::Hot ? Palette::kRaised : Palette::kRaisedPressed;
    SkinCanvas::FillRounded(cr, box, kButtonRadius, fill, alpha);
    SkinCanvas::Hairline(cr, box, kButtonRadius, Palette::kHairline, alpha);
    return {};
}

std::string EditBox(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext&)
{
    // Frame 2 is "editing": the focus ring in the accent colour.
    FrameState state = StateOfFrame(frame);
    Box box = FrameBox(entry);
    double alpha = StateAlpha(state);
    SkinCanvas::FillRounded(cr, box, kButtonRadius, Palette::kRaisedPressed, alpha);
    // Pressed (editing) is tested before Hot, so the focus ring stays while the pointer is over
    // the edit.
    uint32_t edge = state == FrameState::Pressed ? Palette::kAccent
                    : state == FrameState::Hot   ? Palette::kTextDisabled
                                                 : Palette::kHairline;
    SkinCanvas::Hairline(cr, box, kButtonRadius, edge, alpha);
    return {};
}

std::string CheckBox(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext&)
{
    FrameState state = StateOfFrame(frame);
    // A square 4 less than the frame height, centred across the frame and 2 below its top: a 20×20
    // frame gives a 16-side box at (2, 2).
    double side = entry.frameHeight - 4;
    Box box{(entry.frameWidth - side) / 2, 2, side, side};
    double alpha = StateAlpha(state);
    // Checked frames take a solid fill whose strength only Pressed lowers, to 0.75. A disabled
    // checked box is told apart by its colour, not by kDisabledAlpha.
    if (CheckedFrame(frame)) {
        uint32_t fill = state == FrameState::Disabled ? Palette::kHairline : Palette::kAccent;
        SkinCanvas::FillRounded(cr, box, 3, fill, state == FrameState::Pressed ? 0.75 : 1.0);
        if (state == FrameState::Hot)
            SkinCanvas::Hairline(cr, box, 3, Palette::kTextPrimary);
        CheckMark(cr, box, state == FrameState::Disabled ? Palette::kTextDisabled : 0xFFFFFFFF);
        return {};
    }
    SkinCanvas::FillRounded(cr, box, 3, RaisedFill(state), alpha);
    uint32_t edge = state == FrameState::Hot ? Palette::kTextPrimary : Palette::kTextSecondary;
    SkinCanvas::Hairline(cr, box, 3, state == FrameState::Disabled ? Palette::kTextDisabled : edge, alpha);
    return {};
}

std::string Radio(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext&)
{
    FrameState state = StateOfFrame(frame);
    double cx = entry.frameWidth / 2.0;
    double cy = entry.frameHeight / 2.0;
    // One less than half the height keeps the ring inside the frame. An 18-high frame gives radius
    // 8, a ring stroked at 7.5 so its 1-wide line lies between 7 and 8, and a checked dot of
    // radius 3.6.
    double radius = entry.frameHeight / 2.0 - 1;
    double alpha = StateAlpha(state);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    SkinCanvas::SetColour(cr, RaisedFill(state), alpha);
    cairo_fill(cr);
    uint32_t ring = CheckedFrame(frame) ? Palette::kAccent
                    : state == FrameState::Hot ? Palette::kTextPrimary
                                               : Palette::kTextSecondary;
    // Disabled overrides the ring colour after the checked choice, so a disabled checked radio
    // gets the same ring as an unchecked one.
    if (state == FrameState::Disabled)
        ring = Palette::kTextDisabled;
    cairo_arc(cr, cx, cy, radius - 0.5, 0, 2 * M_PI);
    SkinCanvas::SetColour(cr, ring, alpha);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    if (CheckedFrame(frame)) {
        cairo_arc(cr, cx, cy, radius * 0.45, 0, 2 * M_PI);
        SkinCanvas::SetColour(cr, state == FrameState::Disabled ? Palette::kTextDisabled : Palette::kAccent);
        cairo_fill(cr);
    }
    return {};
}

std::string Switch(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext&)
{
    FrameState state = StateOfFrame(frame);
    // On or off comes from the entry's argument rather than the frame; any argument other than
    // "on" draws the off look.
    bool on = entry.argument == "on";
    double alpha = StateAlpha(state);
    Box track{1, 1, entry.frameWidth - 2.0, entry.frameHeight - 2.0};
    // Half the track height makes both ends full semicircles.
    double radius = track.height / 2;
    uint32_t trackFill = on ? Palette::kAccent : RaisedFill(state);
    SkinCanvas::FillRounded(cr, track, radius, trackFill, state == FrameState::Pressed && on ? 0.8 : alpha);
    if (!on)
        SkinCanvas::Hairline(cr, track, radius, state == FrameState::Hot ? Palette::kTextDisabled : Palette::kHairline,
                             alpha);
    else if (state == FrameState::Hot)
        SkinCanvas::Hairline(cr, track, radius, Palette::kTextPrimary);
    // The knob widens while pressed, the way a finger flattens a real toggle.
    double knobHeight = track.height - 4;
    // For a 20-high frame the track is 18 high and the knob 14 high and 14 wide, or 18 wide while
    // pressed. When on, the knob is placed 2 inside the track's right end, so pressing grows it to
    // the left.
    double knobWidth = state == FrameState::Pressed ? knobHeight + 4 : knobHeight;
    double knobX = on ? track.x + track.width - 2 - knobWidth : track.x + 2;
    uint32_t knob = on || state == FrameState::Hot ? Palette::kTextPrimary : Palette::kTextSecondary;
    SkinCanvas::FillRounded(cr, {knobX, track.y + 2, knobWidth, knobHeight}, knobHeight / 2, knob, alpha);
    return {};
}

std::string SliderTrack(cairo_t* cr, const SkinEntry& entry, int, const LookContext&)
{
    // Upper half: the filled track; lower half: the empty track.
    double half = entry.frameHeight / 2.0;
    // For a 12-high frame, half is 6 and bar is 4: the filled track covers y 1 to 5 and the empty
    // one y 7 to 11.
    double bar = half - 2;
    SkinCanvas::FillRounded(cr, {0, 1, static_cast<double>(entry.frameWidth), bar}, bar / 2, Palette::kAccent);
    Box empty{0, half + 1, static_cast<double>(entry.frameWidth), bar};
    SkinCanvas::FillRounded(cr, empty, bar / 2, Palette::kRaised);
    SkinCanvas::Hairline(cr, empty, bar / 2, Palette::kHairline);
    return {};
}

std::string SliderThumb(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext&)
{
    FrameState state = StateOfFrame(frame);
    Box box = FrameBox(entry).Inset(1);
    double alpha = StateAlpha(state);
    uint32_t fill = state == FrameState::Hot       ? Palette::kTextPrimary
                    : state == FrameState::Pressed ? Palette::kAccent
                                                   : Palette::kTextSecondary;
    SkinCanvas::FillRounded(cr, box, 4, state == FrameState::Disabled ? Palette::kTextDisabled : fill, alpha);
    SkinCanvas::Hairline(cr, box, 4, Palette::kRaisedPressed, alpha);
    // Three grip lines across the middle.
    SkinCanvas::SetColour(cr, Palette::kRaised, alpha);
    for (int line = -1; line <= 1; ++line)
        cairo_rectangle(cr, box.x + 4, std::floor(box.CentreY()) + 3 * line, box.width - 8, 1);
    cairo_fill(cr);
    return {};
}

std::string ScrollBar(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext&)
{
    Box box = FrameBox(entry);
    // Half the shorter side rounds both ends fully, whichever way the bar runs.
    double radius = std::min(box.width, box.height) / 2;
    // Frame 0 is the trough. Frame 1 and every later frame draw the thumb: frame 1 in
    // kTextSecondary and the rest in kTextDisabled.
    if (frame == 0) {
        SkinCanvas::FillRounded(cr, box, radius, Palette::kRaisedPressed);
        return {};
    }
    SkinCanvas::FillRounded(cr, box, radius, frame == 1 ? Palette::kTextSecondary : Palette::kTextDisabled);
    return {};
}

std::string SpinButton(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext&)
{
    FrameState state = StateOfFrame(frame);
    Box box = FrameBox(entry);
    double alpha = StateAlpha(state);
    SkinCanvas::FillRounded(cr, box, 3, RaisedFill(state), alpha);
    SkinCanvas::Hairline(cr, box, 3, Palette::kHairline, alpha);
    // Any argument other than "up" draws a downward arrow. The arrow is 8 wide and 4 high around
    // the centre, with its tip on the side it points to.
    bool up = entry.argument == "up";
    double cx = box.CentreX();
    double top = box.CentreY() + (up ? -2 : 2);
    double bottom = box.CentreY() + (up ? 2 : -2);
    cairo_move_to(cr, cx - 4, bottom);
    cairo_line_to(cr, cx, top);
    cairo_line_to(cr, cx + 4, bottom);
    cairo_close_path(cr);
    uint32_t arrow = state == FrameState::Hot ? Palette::kTextPrimary : Palette::kTextSecondary;
    SkinCanvas::SetColour(cr, state == FrameState::Disabled ? Palette::kTextDisabled : arrow);
    cairo_fill(cr);
    return {};
}

} // namespace ControlLooks

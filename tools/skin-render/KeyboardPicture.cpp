#include "tools/skin-render/KeyboardPicture.h"

#include "tools/skin-render/Palette.h"
#include "tools/skin-render/SkinCanvas.h"
#include "vantordriver/layout/LayoutDocument.h"

#include <algorithm>
#include <map>

using SkinCanvas::Box;

namespace KeyboardPicture {

namespace {

constexpr double kCaseRadius = 6;
constexpr double kCapRadius = 4;
constexpr const char* kLegendFont = "Liberation Sans";
// How much of the cap's own colour covers the key colour in the colour display: the
// face's centre lets most of the light through, its rim and the skirt less.
constexpr double kFaceCentreAlpha = 0.35;
constexpr double kFaceRimAlpha = 0.55;
constexpr double kSkirtAlpha = 0.8;

enum class Look { Selection, Colour };

// Arrow keys read better as arrows than as words on a 44 px cap.
std::string Legend(const std::string& name)
{
    static const std::map<std::string, std::string> arrows = {
        {"Up", "↑"}, {"Down", "↓"}, {"Left", "←"}, {"Right", "→"}};
    auto arrow = arrows.find(name);
    return arrow == arrows.end() ? name : arrow->second;
}

// The top face: narrower than the skirt at the sides and deeper at the front, as a
// sculpted cap looks from above.
Box FaceOf(const Box& cap)
{
    return {cap.x + 3, cap.y + 2, cap.width - 6, cap.height - 7};
}

void DrawLegend(cairo_t* cr, const Box& face, const std::string& name, Look look)
{
    std::string legend = Legend(name);
    double size = face.height >= 34 ? 11 : 10;
    while (size > 7 && SkinCanvas::TextWidth(cr, legend, kLegendFont, size) > face.width - 4)
        size -= 0.5;
    if (look == Look::Selection) {
        SkinCanvas::CentredText(cr, face, legend, kLegendFont, size, Palette::kTextSecondary);
        return;
    }
    // Over a bright key colour a light legend needs a dark rim to stay readable.
    for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        Box shifted{face.x + dx, face.y + dy, face.width, face.height};
        SkinCanvas::CentredText(cr, shifted, legend, kLegendFont, size, (Palette::kKeyboardCase & 0x00FFFFFF) | 0x99000000);
    }
    SkinCanvas::CentredText(cr, face, legend, kLegendFont, size, Palette::kTextPrimary);
}

void DrawCap(cairo_t* cr, const Box& cap, const std::string& name, Look look)
{
    Box face = FaceOf(cap);
    if (look == Look::Selection) {
        SkinCanvas::FillRounded(cr, cap, kCapRadius, Palette::kRaised);
        SkinCanvas::FillRounded(cr, face, kCapRadius - 1, Palette::kRaisedHot);
    } else {
        // Cut the cap out of the case, so that only the cap's own alpha covers the key.
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        SkinCanvas::RoundedPath(cr, cap, kCapRadius);
        cairo_fill(cr);
        cairo_restore(cr);
        SkinCanvas::FillRounded(cr, cap, kCapRadius, Palette::kRaised, kSkirtAlpha);
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        double radius = std::max(face.width, face.height) / 2;
        cairo_pattern_t* glow = cairo_pattern_create_radial(face.CentreX(), face.CentreY(), 0, face.CentreX(),
                                                            face.CentreY(), radius);
        auto stop = [glow](double offset, double alpha) {
            cairo_pattern_add_color_stop_rgba(glow, offset, 0x34 / 255.0, 0x38 / 255.0, 0x46 / 255.0, alpha);
        };
        stop(0, kFaceCentreAlpha);
        stop(1, kFaceRimAlpha);
        SkinCanvas::RoundedPath(cr, face, kCapRadius - 1);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
        cairo_restore(cr);
    }
    DrawLegend(cr, face, name, look);
}

std::string DrawKeyboard(cairo_t* cr, const SkinEntry& entry, const LookContext& context, Look look)
{
    LayoutDocument layout = ParseLayoutDocument(context.layoutText, entry.argument);
    if (!layout.placement)
        return "KeyboardLayout.xml has no usable element " + entry.argument;
    if (layout.placement->width != entry.frameWidth || layout.placement->height != entry.frameHeight)
        return "the table gives " + std::to_string(entry.frameWidth) + " x " + std::to_string(entry.frameHeight) +
               " but " + entry.argument + " places the keyboard in " + std::to_string(layout.placement->width) +
               " x " + std::to_string(layout.placement->height);
    Box whole{0, 0, static_cast<double>(entry.frameWidth), static_cast<double>(entry.frameHeight)};
    SkinCanvas::FillRounded(cr, whole, kCaseRadius, Palette::kKeyboardCase);
    SkinCanvas::Hairline(cr, whole, kCaseRadius, Palette::kHairline);
    for (const LayoutKey& key : layout.keys) {
        Box cap{static_cast<double>(key.rect.left + layout.placement->keyXPos),
                static_cast<double>(key.rect.top + layout.placement->keyYPos),
                static_cast<double>(key.rect.right - key.rect.left), static_cast<double>(key.rect.bottom - key.rect.top)};
        DrawCap(cr, cap, key.name, look);
    }
    return {};
}

} // namespace

std::string Keyboard(cairo_t* cr, const SkinEntry& entry, int, const LookContext& context)
{
    return DrawKeyboard(cr, entry, context, Look::Selection);
}

std::string KeyboardRgb(cairo_t* cr, const SkinEntry& entry, int, const LookContext& context)
{
    return DrawKeyboard(cr, entry, context, Look::Colour);
}

} // namespace KeyboardPicture

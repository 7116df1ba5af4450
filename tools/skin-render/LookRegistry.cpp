/*
 * Maps the look name given in a table row to the function that draws its frames, across the
 * surface, control, icon and keyboard drawings. The caller passes the row's look text and gets
 * back a function pointer, or null when the name is not listed.
 */
#include "tools/skin-render/LookRegistry.h"

#include "tools/skin-render/ControlLooks.h"
#include "tools/skin-render/IconLooks.h"
#include "tools/skin-render/KeyboardPicture.h"
#include "tools/skin-render/SurfaceLooks.h"

#include <map>
#include <string>

LookDrawing FindLook(std::string_view look)
{
    // The map is built once, on the first call, and later calls share it. std::less<> makes the
    // comparison transparent, so find can take the string_view as it is, without building a
    // std::string. Names are matched exactly and are case-sensitive.
    static const std::map<std::string, LookDrawing, std::less<>> looks = {
        {"main_window", SurfaceLooks::MainWindow},
        {"macro_window", SurfaceLooks::MacroWindow},
        {"plate", SurfaceLooks::Plate},
        {"popup", SurfaceLooks::Popup},
        {"tip_arrow", SurfaceLooks::TipArrow},
        {"separator", SurfaceLooks::Separator},
        {"hue_strip", SurfaceLooks::HueStrip},
        {"hue_field", SurfaceLooks::HueField},
        {"hue_wheel", SurfaceLooks::HueWheel},
        {"spinner", SurfaceLooks::Spinner},
        {"logo", SurfaceLooks::Logo},
        {"app_icon", SurfaceLooks::AppIcon},
        {"push_button", ControlLooks::PushButton},
        {"tab_button", ControlLooks::TabButton},
        {"edit_box", ControlLooks::EditBox},
        {"check_box", ControlLooks::CheckBox},
        {"radio", ControlLooks::Radio},
        {"switch", ControlLooks::Switch},
        {"slider_track", ControlLooks::SliderTrack},
        {"slider_thumb", ControlLooks::SliderThumb},
        {"scroll_bar", ControlLooks::ScrollBar},
        {"spin_button", ControlLooks::SpinButton},
        {"title_button", IconLooks::TitleButton},
        {"plain_icon", IconLooks::PlainIcon},
        {"mode_icon", IconLooks::ModeIcon},
        {"row_icon", IconLooks::RowIcon},
        {"row_button", IconLooks::RowButton},
        {"menu_icon", IconLooks::MenuIcon},
        {"keyboard", KeyboardPicture::Keyboard},
        {"keyboard_rgb", KeyboardPicture::KeyboardRgb},
    };
    // A name that is not listed gives nullptr, not an error text; RenderSkin turns that null into
    // its own message, which names the row.
    auto found = looks.find(look);
    return found == looks.end() ? nullptr : found->second;
}

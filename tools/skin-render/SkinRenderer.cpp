/*
 * Renders one table row: it finds the row's drawing, paints every frame side by side into one
 * ARGB32 strip, and writes the strip as a PNG or an icon file under a temporary name. An error
 * from any step comes back as text prefixed with the row's name; an empty string means the file is
 * in place.
 */
#include "tools/skin-render/SkinRenderer.h"

#include "tools/skin-render/IcoFile.h"
#include "tools/skin-render/LookRegistry.h"

#include <memory>

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

std::string DrawStrip(cairo_surface_t* surface, const SkinEntry& entry, LookDrawing draw, const LookContext& context)
{
    Context cr(cairo_create(surface), cairo_destroy);
    // Frame n covers x from n * frameWidth; in a 4-frame strip with 24 px frames, frame 2 covers x
    // 48 to 72.
    for (int frame = 0; frame < entry.frames; ++frame) {
        // Saving and restoring around each frame undoes that frame's translation and clip, so the
        // next frame starts again from the strip's origin.
        cairo_save(cr.get());
        cairo_translate(cr.get(), frame * entry.frameWidth, 0);
        cairo_rectangle(cr.get(), 0, 0, entry.frameWidth, entry.frameHeight);
        cairo_clip(cr.get());
        std::string error = draw(cr.get(), entry, frame, context);
        cairo_restore(cr.get());
        if (!error.empty())
            return error;
    }
    // Cairo keeps an error on the context once it occurs, so one check after all frames catches a
    // failure in any of them.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
        return cairo_status_to_string(cairo_status(cr.get()));
    return {};
}

} // namespace

std::string RenderSkin(const SkinEntry& entry, const LookContext& context, const std::filesystem::path& outputFolder)
{
    LookDrawing draw = FindLook(entry.look);
    if (!draw)
        return entry.name + ": no look named " + entry.look;
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, entry.StripWidth(), entry.frameHeight),
                    cairo_surface_destroy);
    std::string error = DrawStrip(surface.get(), entry, draw, context);
    if (!error.empty())
        return entry.name + ": " + error;
    std::filesystem::path output = outputFolder / entry.name;
    std::error_code ignored;
    // A failure to create the folders is ignored here; it shows up as a write error on the partial
    // file below.
    std::filesystem::create_directories(output.parent_path(), ignored);
    // Write beside the target and rename, so that an interrupted build never leaves a
    // half-written image that looks up to date.
    std::filesystem::path partial = output;
    partial += ".partial";
    bool written = output.extension() == ".ico" ? WriteIcoFile(surface.get(), partial)
                                                : cairo_surface_write_to_png(surface.get(), partial.c_str()) ==
                                                      CAIRO_STATUS_SUCCESS;
    if (!written)
        return entry.name + ": cannot write " + partial.string();
    // The error_code is reused for the rename, and rename clears it on success, so a value left
    // over from create_directories cannot be reported here.
    std::filesystem::rename(partial, output, ignored);
    if (ignored)
        return entry.name + ": cannot rename to " + output.string() + ": " + ignored.message();
    return {};
}

/*
 * Loads the image of each table entry, places the entries in rows across a sheet of fixed width,
 * then paints each image twice side by side on two tile colours, with its label underneath, and
 * saves the sheet as PNG. Each Item holds the loaded surface, the surface's size and the position
 * that LayOut gives it. LayOut must therefore run before any drawing, and it also yields the sheet
 * height. The returned text reports a write failure, or else the names that have no image, or
 * nothing.
 */
#include "tools/skin-render/ContactSheet.h"

#include "tools/skin-render/Palette.h"
#include "tools/skin-render/SkinCanvas.h"
#include "tools/skin-render/SkinImageFile.h"

#include <algorithm>
#include <vector>

using SkinCanvas::Box;

namespace {

constexpr int kSheetWidth = 2240;
constexpr int kPadding = 8;
constexpr int kLabelHeight = 18;
constexpr int kGap = 16;
constexpr int kMinimumTile = 48;

std::string LabelOf(const SkinEntry& entry)
{
    return entry.name + "  " + std::to_string(entry.frames) + (entry.frames == 1 ? " frame " : " frames ") +
           std::to_string(entry.frameWidth) + "×" + std::to_string(entry.frameHeight);
}

// Wide enough for the label at 12 px, so that labels never run into the next item.
int LabelWidth(const SkinEntry& entry)
{
    return static_cast<int>(LabelOf(entry).size()) * 7;
}

struct Item {
    const SkinEntry* entry = nullptr;
    SkinSurface image{nullptr, cairo_surface_destroy};
    int imageWidth = kMinimumTile;
    int imageHeight = kMinimumTile;
    int x = 0;
    int y = 0;

    // A 16×16 image gets a tile max(16, 48) + 16 = 64 wide and max(16, 24) + 16 = 40 high. The
    // item is then 2 × 64 = 128 wide, unless its label is wider, and 40 + 18 = 58 high.
    int TileWidth() const { return std::max(imageWidth, kMinimumTile) + 2 * kPadding; }
    int TileHeight() const { return std::max(imageHeight, kMinimumTile / 2) + 2 * kPadding; }
    int Width() const { return std::max(2 * TileWidth(), LabelWidth(*entry)); }
    int Height() const { return TileHeight() + kLabelHeight; }
};

int LayOut(std::vector<Item>& items)
{
    int x = kGap;
    int y = kGap;
    int rowHeight = 0;
    for (Item& item : items) {
        // An item that starts a row is always placed, even when it is wider than the sheet, so an
        // over-wide item gets a row to itself. With 128-wide items, x steps 16, 160, 304 and so
        // on, and fifteen fit in a row because the sixteenth would end at 2304, past 2224.
        if (x > kGap && x + item.Width() > kSheetWidth - kGap) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        item.x = x;
        item.y = y;
        x += item.Width() + kGap;
        rowHeight = std::max(rowHeight, item.Height());
    }
    // The bottom of the last row plus one gap; with no items this is 2 × kGap.
    return y + rowHeight + kGap;
}

void DrawTile(cairo_t* cr, const Item& item, int tileX, uint32_t background)
{
    SkinCanvas::SetColour(cr, background);
    cairo_rectangle(cr, tileX, item.y, item.TileWidth(), item.TileHeight());
    cairo_fill(cr);
    if (!item.image) {
        SkinCanvas::CentredText(cr, {double(tileX), double(item.y), double(item.TileWidth()), double(item.TileHeight())},
                                "missing", "Liberation Sans", 12, Palette::kDangerHot);
        return;
    }
    // Centred in the tile: a 16-wide image in a 64-wide tile starts 24 in from the tile's edge.
    int imageX = tileX + (item.TileWidth() - item.imageWidth) / 2;
    int imageY = item.y + (item.TileHeight() - item.imageHeight) / 2;
    cairo_set_source_surface(cr, item.image.get(), imageX, imageY);
    cairo_paint(cr);
}

} // namespace

std::string MakeContactSheet(const SkinTable& table, const std::filesystem::path& skinFolder,
                             const std::filesystem::path& output)
{
    std::vector<Item> items;
    std::string missing;
    for (const SkinEntry& entry : table.entries) {
        Item item;
        item.entry = &entry;
        item.image = LoadSkinImage(skinFolder / entry.name);
        if (item.image) {
            item.imageWidth = cairo_image_surface_get_width(item.image.get());
            item.imageHeight = cairo_image_surface_get_height(item.image.get());
        } else {
            missing += (missing.empty() ? "" : ", ") + entry.name;
        }
        items.push_back(std::move(item));
    }
    int height = LayOut(items);
    SkinSurface sheet(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSheetWidth, height), cairo_surface_destroy);
    cairo_t* cr = cairo_create(sheet.get());
    SkinCanvas::SetColour(cr, Palette::kWindowBottom);
    cairo_paint(cr);
    for (const Item& item : items) {
        DrawTile(cr, item, item.x, Palette::kContactSheetGrey);
        // The second tile starts at the first one's right edge, so together they fill 2 ×
        // TileWidth, and the label below is centred across the whole item width.
        DrawTile(cr, item, item.x + item.TileWidth(), Palette::kKeyboardCase);
        SkinCanvas::CentredText(cr, {double(item.x), double(item.y + item.TileHeight()), double(item.Width()), kLabelHeight},
                                LabelOf(*item.entry), "Liberation Sans", 12, Palette::kTextPrimary);
    }
    cairo_destroy(cr);
    if (cairo_surface_write_to_png(sheet.get(), output.c_str()) != CAIRO_STATUS_SUCCESS)
        return "cannot write " + output.string();
    return missing.empty() ? std::string() : "missing images: " + missing;
}

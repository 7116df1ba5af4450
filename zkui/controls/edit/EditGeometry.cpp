/*
 * Pure layout helpers for edits: one places an icon at the right, one makes a vertically centred
 * single-line band, and one builds an entry style from a font.
 */
#include "zkui/controls/edit/EditGeometry.h"

namespace ZKUI::EditGeometry {
namespace {

constexpr int kIconRightInset = 9;

} // namespace

CRect RightIconRect(CRect control, const ImgResInfo* icon)
{
    // No icon gives an empty rect.
    if (!icon)
        return {};
    const int right = control.right - kIconRightInset;
    // The icon is centred vertically: a control 30 high with a 16-high icon puts it 7 pixels down.
    const int top = control.top + (control.Height() - icon->frameHeight) / 2;
    return { right - icon->frameWidth, top, right, top + icon->frameHeight };
}

CRect SingleLineRect(CRect area, CRect control, int fontSize)
{
    // The band is the font size plus 2: size 13 in a control 24 high gives a band 15 high starting
    // 4 pixels down.
    const int height = fontSize + 2;
    const int top = control.top + (control.Height() - height) / 2;
    return { area.left, top, area.right, top + height };
}

Platform::Ui::TextEntryStyle EntryStyleFor(const TextFont& font, ARGB textColour)
{
    Platform::Ui::TextEntryStyle style;
    style.fontFace = font.face;
    style.fontSize = font.size;
    // The alpha is forced to full, so a colour given with zero alpha still shows.
    style.textColour = textColour | 0xFF000000;
    return style;
}

} // namespace ZKUI::EditGeometry

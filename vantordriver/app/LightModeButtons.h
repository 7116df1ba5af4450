#pragma once

#include "zkui/core/ZKTypes.h"

#include <vector>

class PageSet;
struct LightModeEntry;

// The Light page's mode buttons of a keyboard family: radio buttons of one group, 160 x
// 26 pixels in rows of four.
namespace LightModeButtons {

struct Placement {
    const LightModeEntry* mode = nullptr;
    ZKUI::CRect rect;
};

// Where each of the family's buttons stands, in the order they are made. The QT70,
// QT60E and QT60 show their first row's second and third buttons swapped; the QT80's
// rows start higher, as its list has one row more.
std::vector<Placement> Layout(int deviceType);

// Removes every mode button of every family from the page, then makes the family's.
void Rebuild(PageSet& pages, int page, int deviceType);

// Re-titles the buttons on the page from the current language.
void Retitle(PageSet& pages, int page, int deviceType);

} // namespace LightModeButtons

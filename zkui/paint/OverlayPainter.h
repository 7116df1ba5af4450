#pragma once

#include "zkui/render/RenderTypes.h"

#include <string>

namespace ZKUI {

class Overlay;

// Draws the overlay box in its current strength; face is the overlay's font family.
void DrawOverlay(HDC dc, const Overlay& overlay, const std::string& face);

} // namespace ZKUI

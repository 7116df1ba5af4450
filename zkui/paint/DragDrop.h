#pragma once

#include "zkui/core/ZKTypes.h"
#include "zkui/render/RenderTypes.h"

namespace ZKUI {

class PaintManager;

// What a window receives on a drop: the dropped picture as a static image, with
// wParam kImageBitmap and lParam the picture (an ARGB32 cairo surface that stays the
// sender's; the receiver takes a reference to keep it).
constexpr UINT STM_SETIMAGE = 0x0172;
constexpr WPARAM kImageBitmap = 0;

// Drag and drop of control pictures between the windows of this program: the picture
// follows the pointer in a pop-up of its own until the button goes up, then the
// window under the pointer gets the release at that point and the picture.
namespace DragDrop {

// Windows that accept drops (each paint manager registers its window).
void RegisterTarget(HWND hwnd, PaintManager* manager);
void RevokeTarget(HWND hwnd);

// Runs the drag from source until the button goes up (drop) or Escape (no drop).
// Returns the window that took the drop, or null.
HWND Run(HWND source, const Image& picture);

} // namespace DragDrop
} // namespace ZKUI

#pragma once

namespace ZKUI {

// How the window's background is drawn under the controls.
enum enumBackMode : int {
    // The image at its natural size at the client origin.
    BackModeNatural = 0,
    // The image nine-grid over the client with the frame size as corner.
    BackModeFrame = 1,
};

} // namespace ZKUI

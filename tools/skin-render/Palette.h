#pragma once

#include <cstdint>

// The colours of the suite's look, ARGB. Every image draws from these, so that images
// made at different times still read as one product.
namespace Palette {
constexpr uint32_t kWindowTop = 0xFF1B1D24;
constexpr uint32_t kWindowBottom = 0xFF14151A;
constexpr uint32_t kPanel = 0xFF383B48;
constexpr uint32_t kRaised = 0xFF2A2D37;
constexpr uint32_t kRaisedHot = 0xFF343846;
constexpr uint32_t kRaisedPressed = 0xFF1F2129;
constexpr uint32_t kHairline = 0xFF3A3D4A;
constexpr uint32_t kTextPrimary = 0xFFE6E6E6;
constexpr uint32_t kTextSecondary = 0xFFA0A0A0;
constexpr uint32_t kTextDisabled = 0xFF808080;
constexpr uint32_t kAccent = 0xFF39A5FF;
constexpr uint32_t kConnected = 0xFF00BA00;
constexpr uint32_t kRecord = 0xFF12FF40;
constexpr uint32_t kDangerHot = 0xFFFF0000;
constexpr uint32_t kDangerPressed = 0xFFC80000;
constexpr uint32_t kKeyboardCase = 0xFF101116;
constexpr uint32_t kContactSheetGrey = 0xFF808080;
} // namespace Palette

// The state a frame of a strip shows.
enum class FrameState { Normal, Hot, Pressed, Disabled };

// Frame index to state for strips of four states, or eight (the second four checked).
constexpr FrameState StateOfFrame(int frame)
{
    return static_cast<FrameState>(frame % 4);
}
constexpr bool CheckedFrame(int frame)
{
    return frame >= 4;
}

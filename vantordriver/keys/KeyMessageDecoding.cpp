#include "vantordriver/keys/KeyMessageDecoding.h"

#include <iterator>

namespace {

constexpr int kShift = 16;
constexpr int kControl = 17;
constexpr int kAlt = 18;
constexpr int kEnter = 13;
constexpr int kSeparator = 108;
constexpr uint32_t kRightShiftScan = 0x36;
constexpr uint32_t kEnterScan = 28;

// The keypad's scan codes 71 to 83 and the keys they are with Num Lock on.
constexpr int kKeypadKeys[] = { 103, 104, 105, 0, 100, 101, 102, 0, 97, 98, 99, 96, 110 };
constexpr uint32_t kFirstKeypadScan = 71;

} // namespace

int KeyFromKeyMessage(int messageVirtualKey, uint32_t keyData)
{
    const uint32_t scan = (keyData >> 16) & 0xFF;
    const bool extended = (keyData >> 24) & 1;
    switch (messageVirtualKey) {
    case kShift:
        return scan == kRightShiftScan ? 161 : 160;
    case kControl:
        return extended ? 163 : 162;
    case kAlt:
        return extended ? 165 : 164;
    case kEnter:
        return extended && scan == kEnterScan ? kSeparator : kEnter;
    default:
        break;
    }
    // Without Num Lock the keypad sends the navigation keys, but without the extended
    // flag that the keys of the navigation block carry.
    if (!extended && scan >= kFirstKeypadScan && scan < kFirstKeypadScan + std::size(kKeypadKeys))
        if (const int keypad = kKeypadKeys[scan - kFirstKeypadScan])
            return keypad;
    return messageVirtualKey;
}

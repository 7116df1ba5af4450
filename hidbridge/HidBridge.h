#pragma once

// The flat interface of libHidBridge.so, for callers that load the library by name
// (dlopen + dlsym) or link it directly. Every function checks its device pointer and
// returns 0 (or nothing) for one that is not a live device of this library.

#include <cstdint>

extern "C" {

// Light parameters for SetLED / ReadLED: nine 32-bit fields in this order.
struct LedParam {
    int32_t mode; // 0..20; 0 is the preset slot that turns the lights off
    int32_t nBri; // brightness
    int32_t nSpeed; // 0..15
    int32_t bColorFull; // non-zero: full colour; 0: the single colour clrLight
    int32_t clrLight; // 0x00BBGGRR
    int32_t bCustom; // ReadLED only: a custom per-key slot is active
    int32_t nCustomIndex; // ReadLED only: that slot, 0..5
    int32_t nOption1; // configuration byte 22
    int32_t nOption2; // configuration byte 23
};

typedef void* HidBridgeDevice;

HidBridgeDevice OpenDevice(const char16_t* descriptor, void* ownerWindow, int32_t reserved, int32_t* offline);
void CloseDevice(HidBridgeDevice dev);
int32_t GetDLLVersion(void);
int32_t GetDevVersion(HidBridgeDevice dev);
int32_t IsDeviceOnline(HidBridgeDevice dev);
int32_t SetMultiBoard(HidBridgeDevice dev);
int32_t SetLayerCount(HidBridgeDevice dev, int32_t layerCount);
int32_t SetDebug(int32_t level);
int32_t SetLED(HidBridgeDevice dev, const LedParam* param);
int32_t ReadLED(HidBridgeDevice dev, LedParam* param);
int32_t SetTable(HidBridgeDevice dev, const uint8_t* table, int32_t size);
int32_t GetTable(HidBridgeDevice dev, uint8_t* table, int32_t size);
int32_t SendMusicData(HidBridgeDevice dev, const uint8_t* data, int32_t count);

int32_t SetKeyColor(HidBridgeDevice dev, int32_t slot, const int32_t* colours);
int32_t ReadKeyColor(HidBridgeDevice dev, int32_t slot, int32_t* colours);
int32_t SetKey(HidBridgeDevice dev, int32_t profile, int32_t layer, int32_t* actions, int32_t size);
int32_t ReadKey(HidBridgeDevice dev, int32_t profile, int32_t layer, int32_t* actions, int32_t size);
int32_t new_key_action(int32_t keyCode, int32_t pressed, int32_t delayMs, uint8_t* out, int32_t length);
void ClearMacro(void);
int32_t AddMacro(const uint8_t* events, int32_t count, const char16_t* name);
int32_t SetMacro(HidBridgeDevice dev);

} // extern "C"

// Sizes and values callers share with the library.
namespace HidBridgeLimits {
constexpr int32_t kVersion = 0x21;
constexpr int32_t kConfigTableSize = 128;
constexpr int32_t kKeySlots = 126;
constexpr int32_t kMatrixSize = kKeySlots * 4;
constexpr int32_t kCustomSlots = 6;
constexpr int32_t kMacroAreaSize = 4096;
constexpr int32_t kMaxMacros = 100;
constexpr int32_t kDebugToStderr = 7;
constexpr int32_t kDebugToFile = 8;
} // namespace HidBridgeLimits

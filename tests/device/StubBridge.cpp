// A device library with every export answering failure, built once per missing export
// (STUB_LACKS names it) so that binding can be tried against a library that lacks it.

#include "hidbridge/HidBridge.h"

// The exports get C names and default visibility, so a loader finds each one by its plain name.
#define STUB_API extern "C" __attribute__((visibility("default")))

STUB_API HidBridgeDevice OpenDevice(const char16_t*, void*, int32_t, int32_t*) { return nullptr; }
STUB_API void CloseDevice(HidBridgeDevice) { }
STUB_API int32_t GetDLLVersion(void) { return 0; }
STUB_API int32_t GetDevVersion(HidBridgeDevice) { return 0; }
STUB_API int32_t IsDeviceOnline(HidBridgeDevice) { return 0; }
STUB_API int32_t SetMultiBoard(HidBridgeDevice) { return 0; }
#ifndef STUB_LACKS_SetLayerCount
// Left out when STUB_LACKS_SetLayerCount is defined; without this export the tests expect binding
// to fail.
STUB_API int32_t SetLayerCount(HidBridgeDevice, int32_t) { return 0; }
#endif
// SetDebug echoes its level. The other exports return 0, a null device or nothing.
STUB_API int32_t SetDebug(int32_t level) { return level; }
STUB_API int32_t SetLED(HidBridgeDevice, const LedParam*) { return 0; }
STUB_API int32_t ReadLED(HidBridgeDevice, LedParam*) { return 0; }
STUB_API int32_t SetTable(HidBridgeDevice, const uint8_t*, int32_t) { return 0; }
STUB_API int32_t GetTable(HidBridgeDevice, uint8_t*, int32_t) { return 0; }
#ifndef STUB_LACKS_SendMusicData
// Left out in the build that lacks SendMusicData; binding still succeeds then, with only this
// entry null.
STUB_API int32_t SendMusicData(HidBridgeDevice, const uint8_t*, int32_t) { return 0; }
#endif
STUB_API int32_t SetKeyColor(HidBridgeDevice, int32_t, const int32_t*) { return 0; }
STUB_API int32_t ReadKeyColor(HidBridgeDevice, int32_t, int32_t*) { return 0; }
STUB_API int32_t SetKey(HidBridgeDevice, int32_t, int32_t, int32_t*, int32_t) { return 0; }
STUB_API int32_t ReadKey(HidBridgeDevice, int32_t, int32_t, int32_t*, int32_t) { return 0; }
STUB_API int32_t new_key_action(int32_t, int32_t, int32_t, uint8_t*, int32_t) { return 0; }
STUB_API void ClearMacro(void) { }
STUB_API int32_t AddMacro(const uint8_t*, int32_t, const char16_t*) { return 0; }
STUB_API int32_t SetMacro(HidBridgeDevice) { return 0; }

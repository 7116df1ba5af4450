// The library's exported functions: argument checks, the read-modify-write sequences
// on the keyboard's tables, the waits the keyboards need between transfers, and the
// log lines. Everything else is in the device objects.
#include "hidbridge/HidBridge.h"

#include "hidbridge/CDrv3632.h"
#include "hidbridge/CDrvV5UD.h"
#include "hidbridge/DebugLog.h"
#include "hidbridge/Descriptor.h"
#include "hidbridge/DeviceRegistry.h"
#include "hidbridge/KeyActionCodec.h"
#include "hidbridge/MacroStaging.h"
#include "platform/core/Clock.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string_view>

// C linkage and default visibility keep these names exported unmangled even when the rest of the
// library's symbols are hidden.
#define HIDBRIDGE_API extern "C" __attribute__((visibility("default")))

using namespace HidBridgeLimits;

namespace {

// Minimum pauses in milliseconds passed to Platform::WaitAtLeastMs before each kind of transfer:
// matrix reads, configuration and plane transfers, and the mode colour table read and write.
constexpr uint32_t kWaitBeforeMatrixRead = 20;
constexpr uint32_t kWaitBeforeTable = 30;
constexpr uint32_t kWaitBeforeRgbRead = 50;
constexpr uint32_t kWaitBeforeRgbWrite = 80;
// This is the highest mode SetLED accepts; ReadLED also falls back to this mode's pair for stored
// values whose pair would lie outside the table.
constexpr int32_t kMaxMode = 20;
// The mode colour table holds 20 records of 21 bytes. Mode m's record starts at 21 * m, and its
// first three bytes hold the colour, low byte first.
constexpr int32_t kModeColourRecords = 20;
constexpr size_t kModeColourRecordSize = 21;
constexpr size_t kModeColourTableSize = 420;
// Three planes of 126 bytes each, one byte per key, in the order blue, green, red.
constexpr size_t kColourTableSize = 378;
constexpr size_t kPlaneSize = 126;

// Offsets into the configuration table. From ModePairs on, each mode m has two bytes at ModePairs
// + 2m: brightness, then a byte with speed in the high nibble and 7 in the low nibble for full
// colour.
enum ConfigByte : size_t {
    CustomActive = 9,
    ActiveMode = 10,
    ActiveCustomSlot = 11,
    Option1 = 22,
    Option2 = 23,
    ModePairs = 56,
};

// The highest mode whose two pair bytes both still fall inside the configuration table.
constexpr int32_t kLastModeWithPair = (kConfigTableSize - ModePairs) / 2 - 1;

using ConfigTable = std::array<uint8_t, kConfigTableSize>;

DebugLog& Log() { return DebugLog::Instance(); }

// One staging area for the whole process: AddMacro appends to it across calls, ClearMacro empties
// it, and SetMacro builds the area it sends from it.
MacroStaging& Staging()
{
    static MacroStaging staging;
    return staging;
}

// The device behind a caller's pointer, or null after logging the export's message.
CHidDev* CheckDevice(void* dev, const char* message)
{
    CHidDev* device = DeviceRegistry::Find(dev);
    if (!device)
        Log().Line(message, LogAddress(dev));
    return device;
}

// Waits, then reads the table, and dumps it ten bytes per line only when the read succeeds.
// errorMessage is passed as an argument, not as a format.
bool ReadConfig(CHidDev& device, ConfigTable& table, const char* errorMessage)
{
    Platform::WaitAtLeastMs(kWaitBeforeTable);
    if (!device.GetCfgTable(table)) {
        Log().Line("%s", errorMessage);
        return false;
    }
    Log().Dump("Cfg(Load):", table, 10);
    return true;
}

// The table is dumped before the wait and the write, so the log shows what was sent even when the
// write fails. The failure line reads "SetLED Err" for every caller.
bool WriteConfig(CHidDev& device, const ConfigTable& table)
{
    Log().Dump("Cfg(Save):", table, 10);
    Platform::WaitAtLeastMs(kWaitBeforeTable);
    if (!device.SetCfgTable(table)) {
        Log().Line("SetLED Err");
        return false;
    }
    return true;
}

// Record bytes 0x11, 0x22, 0x33 give 0x332211.
uint32_t RecordColour(const uint8_t* record) { return record[0] | record[1] << 8 | record[2] << 16; }

// size must equal kMatrixSize exactly. layer is bounded by the device's layerCount, which
// SetLayerCount keeps between 1 and 8, and profile must lie between 0 and 3.
bool ValidKeyArguments(const CHidDev& device, int32_t profile, int32_t layer, const int32_t* actions, int32_t size)
{
    return actions && size == kMatrixSize && layer >= 0 && layer < device.layerCount && profile >= 0 && profile <= 3;
}

// The identity is copied into the device before OpenHandle runs. OpenDevice reads the result: 1
// means opened and -1 means offline.
int OpenFamily(CHidDev& device, const HidBridgeDescriptor::DeviceIdentity& identity)
{
    device.vendorId = identity.vendorId;
    device.productId = identity.productId;
    device.m_nPsd = identity.password;
    return device.OpenHandle();
}

// Prints 40 bytes per line with an extra blank after every 4th byte, so each 4-byte key entry
// stands apart and each line shows ten entries.
void DumpMatrix(const uint8_t* matrix)
{
    Log().DumpGrouped(nullptr, std::span(matrix, kMatrixSize), 40, 4);
}

} // namespace

// The third argument is ignored. A descriptor that fails to decode is not fatal: both families are
// still tried with the zeroed identity that Decode leaves, and only a decoded identity is logged.
HIDBRIDGE_API HidBridgeDevice OpenDevice(const char16_t* descriptor, void* ownerWindow, int32_t, int32_t* offline)
{
    Log().Line("OpenDevice: DLL Version=0x%02x", kVersion);
    // The flag is cleared first, so every failure path leaves it 0 unless the 3632 attempt reports
    // offline.
    if (offline)
        *offline = 0;

    HidBridgeDescriptor::DeviceIdentity identity;
    // A null descriptor is read as empty text, which Decode reports as Empty.
    const std::u16string_view text = descriptor ? std::u16string_view(descriptor) : std::u16string_view();
    if (HidBridgeDescriptor::Decode(text, identity) == HidBridgeDescriptor::DecodeResult::Ok) {
        const auto& p = identity.password;
        Log().Line("OpenDevice: %04x,%04x,%02x,%02x,%02x,%02x,%02x,%02x", identity.vendorId, identity.productId, p[0],
            p[1], p[2], p[3], p[4], p[5]);
    }

    // A keyboard that offers the V5UD interface is always driven through it; only
    // otherwise is the 3632 interface tried.
    auto v5ud = std::make_unique<CDrvV5UD>();
    if (OpenFamily(*v5ud, identity) == 1) {
        v5ud->SetOwnerWindow(ownerWindow);
        return DeviceRegistry::Adopt(std::move(v5ud));
    }
    // The V5UD object is destroyed before the 3632 object is created, so the two never exist at
    // the same time.
    v5ud.reset();
    auto drv3632 = std::make_unique<CDrv3632>();
    const int result = OpenFamily(*drv3632, identity);
    if (result == 1) {
        drv3632->SetOwnerWindow(ownerWindow);
        return DeviceRegistry::Adopt(std::move(drv3632));
    }
    // Only the 3632 attempt sets the flag, and only a result of -1 does; any other failure leaves
    // it 0.
    if (result == -1 && offline)
        *offline = 1;
    return nullptr;
}

// An unknown pointer is ignored without a log line. The handle is cleared and OnClose runs before
// the registry deletes the object; after that, Find refuses the pointer.
HIDBRIDGE_API void CloseDevice(HidBridgeDevice dev)
{
    CHidDev* device = DeviceRegistry::Find(dev);
    if (!device)
        return;
    device->ClearHandle();
    device->OnClose();
    DeviceRegistry::Destroy(dev);
}

HIDBRIDGE_API int32_t GetDLLVersion(void) { return kVersion; }

HIDBRIDGE_API int32_t GetDevVersion(HidBridgeDevice dev)
{
    CHidDev* device = CheckDevice(dev, "GetDevVersion Err: tDev=%x");
    return device ? device->version : 0;
}

// Returns 0 for an unknown pointer, -1 when the device has no handle, 1 when it is online, and -2
// when it has a handle but is not online.
HIDBRIDGE_API int32_t IsDeviceOnline(HidBridgeDevice dev)
{
    CHidDev* device = CheckDevice(dev, "IsDeviceOnline Err: tDev=%x");
    if (!device)
        return 0;
    if (!device->GetHandle())
        return -1;
    return device->GetOnline() != 0 ? 1 : -2;
}

HIDBRIDGE_API int32_t SetMultiBoard(HidBridgeDevice dev)
{
    CHidDev* device = CheckDevice(dev, "SetMultiBoard Err: tDev=%x");
    if (!device)
        return 0;
    Log().Line("SetMultiBoard tDev=%x", LogAddress(dev));
    device->multiBoard = 1;
    return 1;
}

// This count bounds the layer index that SetKey and ReadKey accept.
HIDBRIDGE_API int32_t SetLayerCount(HidBridgeDevice dev, int32_t layerCount)
{
    CHidDev* device = DeviceRegistry::Find(dev);
    if (!device || layerCount < 1 || layerCount > 8) {
        Log().Line("SetLayerCount Err: tDev=%x, nLayerNum=%d", LogAddress(dev), layerCount);
        return 0;
    }
    device->layerCount = layerCount;
    return 1;
}

// Returns the level it was given, whether or not it is one of the two levels Configure acts on.
HIDBRIDGE_API int32_t SetDebug(int32_t level) { return DebugLog::Instance().Configure(level); }

// Performs a read-modify-write of the configuration table. Then, for a single-colour mode from 1
// to 19, it reads the mode's colour record and writes the table back only if the colour differs.
HIDBRIDGE_API int32_t SetLED(HidBridgeDevice dev, const LedParam* param)
{
    CHidDev* device = CheckDevice(dev, "SetLED Err: tDev=%x");
    if (!device)
        return 0;
    if (!param || param->mode < 0 || param->mode > kMaxMode) {
        Log().Line("SetLED Err: pData=%x", LogAddress(param));
        return 0;
    }
    Log().Line("SetLED Start: mode=%d, nBri=%d, nSpeed=%d, bColorFull=%d, clrLight=0x%x", param->mode, param->nBri,
        param->nSpeed, param->bColorFull, static_cast<unsigned>(param->clrLight));

    ConfigTable config {};
    if (!ReadConfig(*device, config, "GetLED Err"))
        return 0;
    // Mode 0's pair is set to 0xFF on every call, whatever it held before.
    config[ModePairs] = 0xFF;
    config[ModePairs + 1] = 0xFF;
    // Choosing a preset mode switches off the custom slot that SetKeyColor selected.
    config[CustomActive] = 0;
    config[ActiveMode] = static_cast<uint8_t>(param->mode);
    // For mode 3, bytes 62 and 63 are written; with nSpeed 2 and full colour, the second byte is
    // 0x27. Because of the byte cast, a speed above 15 keeps only its low four bits.
    if (param->mode >= 1) {
        config[ModePairs + 2 * param->mode] = static_cast<uint8_t>(param->nBri);
        config[ModePairs + 2 * param->mode + 1] = static_cast<uint8_t>(param->nSpeed << 4 | (param->bColorFull ? 7 : 0));
    }
    config[Option1] = static_cast<uint8_t>(param->nOption1);
    config[Option2] = static_cast<uint8_t>(param->nOption2);
    if (!WriteConfig(*device, config))
        return 0;

    // The mode colour table has records for modes 0 to 19 only: mode 20 has no single
    // colour to store.
    if (param->mode == 0 || param->bColorFull || param->mode >= kModeColourRecords)
        return 1;
    Platform::WaitAtLeastMs(kWaitBeforeRgbRead);
    std::array<uint8_t, kModeColourTableSize> colours {};
    if (!device->GetLedRgbTab(colours)) {
        Log().Line("GetLedRgbTab Err");
        return 0;
    }
    Log().DumpGrouped("rgbTab(Load):", colours, kModeColourRecordSize, 3);
    uint8_t* record = &colours[kModeColourRecordSize * static_cast<size_t>(param->mode)];
    // The top byte of clrLight is dropped: 0x00FF8000 is stored as the bytes 0x00, 0x80, 0xFF.
    const uint32_t wanted = static_cast<uint32_t>(param->clrLight) & 0xFFFFFF;
    // An unchanged colour skips both the wait and the table write.
    if (RecordColour(record) == wanted)
        return 1;
    record[0] = static_cast<uint8_t>(wanted);
    record[1] = static_cast<uint8_t>(wanted >> 8);
    record[2] = static_cast<uint8_t>(wanted >> 16);
    Log().DumpGrouped("rgbTab(Save):", colours, kModeColourRecordSize, 3);
    Platform::WaitAtLeastMs(kWaitBeforeRgbWrite);
    if (!device->SetLedRgbTab(colours)) {
        Log().Line("SetLedRgbTab Err");
        return 0;
    }
    return 1;
}

// Mirrors SetLED. Fields this function does not reach are left as the caller set them.
HIDBRIDGE_API int32_t ReadLED(HidBridgeDevice dev, LedParam* param)
{
    CHidDev* device = CheckDevice(dev, "ReadLED Err: tDev=%x");
    if (!device)
        return 0;
    if (!param) {
        Log().Line("ReadLED Err: pData=%x", 0u);
        return 0;
    }
    Log().Line("ReadLED Start");
    ConfigTable config {};
    if (!ReadConfig(*device, config, "GetLED Err"))
        return 0;
    // The pairs of the values up to 35 lie inside the table; a larger value would read
    // past it, so it reads mode 20's pair.
    const int32_t mode = config[ActiveMode] <= kLastModeWithPair ? config[ActiveMode] : kMaxMode;
    const uint8_t speedColour = config[ModePairs + 2 * mode + 1];
    param->mode = config[ActiveMode];
    param->nBri = config[ModePairs + 2 * mode];
    param->nSpeed = speedColour >> 4;
    // Only a low nibble of exactly 7 counts as full colour.
    param->bColorFull = (speedColour & 0x0F) == 7 ? 1 : 0;
    param->nOption1 = config[Option1];
    param->nOption2 = config[Option2];
    param->bCustom = config[CustomActive] != 0 ? 1 : 0;
    // Undoes SetKeyColor's slot + 32. The field is left untouched when no custom slot is active.
    if (param->bCustom)
        param->nCustomIndex = config[ActiveCustomSlot] - 32;
    // Uses the clamped mode, so a stored mode above the last mode with a pair reads mode 20's pair
    // and skips the colour table.
    if (param->mode == 0 || param->bColorFull || mode >= kModeColourRecords)
        return 1;

    Platform::WaitAtLeastMs(kWaitBeforeRgbRead);
    std::array<uint8_t, kModeColourTableSize> colours {};
    if (!device->GetLedRgbTab(colours)) {
        Log().Line("GetLedRgbTab Err");
        return 0;
    }
    param->clrLight = static_cast<int32_t>(RecordColour(&colours[kModeColourRecordSize * static_cast<size_t>(mode)]));
    return 1;
}

// Writes the caller's table as given, with no read, merge or dump; size must equal the table size
// exactly.
HIDBRIDGE_API int32_t SetTable(HidBridgeDevice dev, const uint8_t* table, int32_t size)
{
    CHidDev* device = CheckDevice(dev, "SetTable Err: tDev=%x");
    if (!device)
        return 0;
    if (!table || size != kConfigTableSize) {
        Log().Line("SetTable Err: pData=%x, nSize=%d", LogAddress(table), size);
        return 0;
    }
    Platform::WaitAtLeastMs(kWaitBeforeTable);
    if (!device->SetCfgTable(std::span(table, kConfigTableSize))) {
        Log().Line("SetTable Err");
        return 0;
    }
    return 1;
}

// size may exceed the table size; only the first kConfigTableSize bytes are filled.
HIDBRIDGE_API int32_t GetTable(HidBridgeDevice dev, uint8_t* table, int32_t size)
{
    CHidDev* device = CheckDevice(dev, "GetTable Err: tDev=%x");
    if (!device)
        return 0;
    if (!table || size < kConfigTableSize) {
        Log().Line("GetTable Err: pData=%x, nSize=%d", LogAddress(table), size);
        return 0;
    }
    Platform::WaitAtLeastMs(kWaitBeforeTable);
    if (!device->GetCfgTable(std::span(table, kConfigTableSize))) {
        Log().Line("GetCfgTable Err");
        return 0;
    }
    return 1;
}

// No wait comes before this transfer, and SendMusic's result is returned unchanged.
HIDBRIDGE_API int32_t SendMusicData(HidBridgeDevice dev, const uint8_t* data, int32_t count)
{
    CHidDev* device = CheckDevice(dev, "SendMusicData Err: tDev=%x");
    if (!device)
        return 0;
    // Nothing to send reaches the family too, which logs its parameter error.
    const size_t length = data && count > 0 ? static_cast<size_t>(count) : 0;
    return device->SendMusic(std::span(data, length), 0);
}

// Marks slot as the active custom slot in the configuration, then replaces that slot's colour
// planes. colours must hold 126 entries.
HIDBRIDGE_API int32_t SetKeyColor(HidBridgeDevice dev, int32_t slot, const int32_t* colours)
{
    CHidDev* device = CheckDevice(dev, "SetKeyColor Err: tDev=%x");
    if (!device)
        return 0;
    Log().Line("SetKeyColor Start");
    if (slot < 0 || slot >= kCustomSlots || !colours) {
        Log().Line("SetKeyColor: param err");
        return 0;
    }
    ConfigTable config {};
    if (!ReadConfig(*device, config, "GetLED Err"))
        return 0;
    config[CustomActive] = 1;
    // The slot is stored as slot + 32, so slot 2 becomes 34; ReadLED subtracts the 32 again.
    config[ActiveCustomSlot] = static_cast<uint8_t>(slot + 32);
    if (!WriteConfig(*device, config))
        return 0;

    // The keyboard keeps blue, green and red planes; the caller gives 0x00BBGGRR.
    std::array<uint8_t, kColourTableSize> planes {};
    // A colour of 0x00332211 puts 0x33 in the blue plane, 0x22 in the green plane and 0x11 in the
    // red plane.
    std::array<uint8_t, kColourTableSize> wanted {};
    for (size_t k = 0; k < kPlaneSize; ++k) {
        const auto colour = static_cast<uint32_t>(colours[k]);
        wanted[2 * kPlaneSize + k] = static_cast<uint8_t>(colour);
        wanted[kPlaneSize + k] = static_cast<uint8_t>(colour >> 8);
        wanted[k] = static_cast<uint8_t>(colour >> 16);
    }
    auto dumpPlanes = [&](const char* heading, const std::array<uint8_t, kColourTableSize>& table) {
        Log().Line("%s", heading);
        Log().Dump("B: ", std::span(table).subspan(0, kPlaneSize), 127);
        Log().Dump("G: ", std::span(table).subspan(kPlaneSize, kPlaneSize), 127);
        Log().Dump("R: ", std::span(table).subspan(2 * kPlaneSize, kPlaneSize), 127);
    };

    Platform::WaitAtLeastMs(kWaitBeforeTable);
    // The planes read here only feed the log, but a failed read still stops the call before
    // anything is written.
    if (!device->GetGame(slot, planes)) {
        Log().Line("SetKeyColor: GetGame failed");
        return 0;
    }
    if (Log().IsOn())
        dumpPlanes("LedMatrix (Load):", planes);
    // The whole slot is replaced, and nothing that was read is kept.
    planes = wanted;
    if (Log().IsOn())
        dumpPlanes("LedMatrix (Save):", planes);
    Platform::WaitAtLeastMs(kWaitBeforeTable);
    if (!device->SetGame(slot, planes)) {
        Log().Line("SetKeyColor: SetGame failed");
        return 0;
    }
    return 1;
}

// Unlike SetKeyColor, this does no wait first and leaves the configuration alone.
HIDBRIDGE_API int32_t ReadKeyColor(HidBridgeDevice dev, int32_t slot, int32_t* colours)
{
    CHidDev* device = CheckDevice(dev, "ReadKeyColor Err: tDev=%x");
    if (!device)
        return 0;
    Log().Line("ReadKeyColor Start");
    if (slot < 0 || slot >= kCustomSlots || !colours) {
        Log().Line("ReadKeyColor: param err");
        return 0;
    }
    std::array<uint8_t, kColourTableSize> planes {};
    if (!device->GetGame(slot, planes)) {
        Log().Line("SetKeyColor: GetGame failed");
        return 0;
    }
    for (size_t k = 0; k < kPlaneSize; ++k)
        colours[k] = static_cast<int32_t>(planes[2 * kPlaneSize + k] << 16 | planes[kPlaneSize + k] << 8 | planes[k]);
    return 1;
}

// Performs a read-modify-write of one layer's matrix. Slots whose action is 0 keep the entry that
// was read; every other slot gets its converted 4-byte entry at offset 4 * slot.
HIDBRIDGE_API int32_t SetKey(HidBridgeDevice dev, int32_t profile, int32_t layer, int32_t* actions, int32_t size)
{
    CHidDev* device = CheckDevice(dev, "SetKey Err: tDev=%x");
    if (!device)
        return 0;
    if (!ValidKeyArguments(*device, profile, layer, actions, size)) {
        Log().Line("SetKey: wrong param, pBuffer=%x, bytesToWrite=%d, nLayer=%d, nProIndex=%d", LogAddress(actions), size,
            layer, profile);
        return 0;
    }
    Platform::WaitAtLeastMs(kWaitBeforeMatrixRead);
    std::array<uint8_t, kMatrixSize> matrix {};
    // A failed read does not stop the call: the matrix is zeroed, so slots left untouched are
    // written as zeros.
    if (!device->GetMatrix(profile, layer, matrix)) {
        Log().Line("SetKey: GetMatrix Err");
        matrix.fill(0);
    }
    Log().Line("Matrix(Load, Layer=%d, nProIndex=%d):", layer, profile);
    DumpMatrix(matrix.data());

    Platform::WaitAtLeastMs(kWaitBeforeTable);
    for (size_t slot = 0; slot < static_cast<size_t>(kKeySlots); ++slot) {
        if (actions[slot] == 0)
            continue;
        auto action = static_cast<uint32_t>(actions[slot]);
        const HidBridgeKeys::MatrixEntry entry = HidBridgeKeys::MatrixEntryFromKeyAction(action);
        actions[slot] = static_cast<int32_t>(action);
        std::copy(entry.begin(), entry.end(), matrix.begin() + static_cast<std::ptrdiff_t>(4 * slot));
    }
    Log().Line("Matrix(Save, Layer=%d, nProIndex=%d):", layer, profile);
    DumpMatrix(matrix.data());
    // SetMatrix's result is returned unchanged.
    return device->SetMatrix(profile, layer, matrix);
}

// Once the arguments pass, the call returns 1 even if the read failed, in which case every slot is
// decoded from a zero entry. Each slot's previous value is passed to the decoder along with its
// entry.
HIDBRIDGE_API int32_t ReadKey(HidBridgeDevice dev, int32_t profile, int32_t layer, int32_t* actions, int32_t size)
{
    CHidDev* device = CheckDevice(dev, "ReadKey Err: tDev=%x");
    if (!device)
        return 0;
    if (!ValidKeyArguments(*device, profile, layer, actions, size)) {
        Log().Line("ReadKey Err: pBuffer=%x, bytesToRead=%d, nLayer=%d, nProIndex=%d", LogAddress(actions), size, layer,
            profile);
        return 0;
    }
    Platform::WaitAtLeastMs(kWaitBeforeMatrixRead);
    std::array<uint8_t, kMatrixSize> matrix {};
    if (!device->GetMatrix(profile, layer, matrix)) {
        Log().Line("SetKey: GetMatrix Err");
        matrix.fill(0);
    }
    for (size_t slot = 0; slot < static_cast<size_t>(kKeySlots); ++slot) {
        HidBridgeKeys::MatrixEntry entry;
        std::copy_n(matrix.begin() + static_cast<std::ptrdiff_t>(4 * slot), 4, entry.begin());
        actions[slot] = static_cast<int32_t>(
            HidBridgeKeys::KeyActionFromMatrixEntry(entry, static_cast<uint32_t>(actions[slot])));
    }
    Log().Line("ReadKey (layer=%d, nProIndex=%d):", layer, profile);
    DumpMatrix(matrix.data());
    return 1;
}

// Needs no device. out must have room for 6 bytes. Returns 4 on success, and 0 when out is null or
// too short or when EncodeMacroEvent produces no event.
HIDBRIDGE_API int32_t new_key_action(int32_t keyCode, int32_t pressed, int32_t delayMs, uint8_t* out, int32_t length)
{
    if (!out || length < 6)
        return 0;
    const auto event = HidBridgeKeys::EncodeMacroEvent(keyCode, pressed != 0, delayMs);
    if (!event) {
        Log().Line("new_key_action: get wrong hid");
        return 0;
    }
    std::copy(event->begin(), event->end(), out);
    return 4;
}

HIDBRIDGE_API void ClearMacro(void) { Staging().Clear(); }

// Adds one macro to the shared staging area. Returns 0 when there are no events, -1 when staging
// is full, and otherwise the Add result as an integer.
HIDBRIDGE_API int32_t AddMacro(const uint8_t* events, int32_t count, const char16_t* name)
{
    MacroStaging& staging = Staging();
    Log().Line("AddMacro: gMacroNum=%d, gSize=%d", staging.Count(), staging.Size());
    if (!events || count < 1)
        return 0;
    // Only the first 30 characters count, so no more than that is read of the name.
    size_t nameLength = 0;
    // A null name counts as an empty name.
    while (name && nameLength < MacroStaging::kMaxNameLength && name[nameLength] != 0)
        ++nameLength;
    const auto result = staging.Add(std::span(events, static_cast<size_t>(count)),
        std::u16string_view(name ? name : u"", nameLength));
    if (result == MacroStaging::AddResult::Full) {
        Log().Line("AddMacro: data size too large");
        return -1;
    }
    Log().Dump("Addr:", staging.AddressTable(), 4);
    Log().Dump("Macro:", staging.Data(), 40);
    return static_cast<int32_t>(result);
}

// Sends the staged macros. An empty built area returns 0 without any transfer, and only the first
// 100 bytes of the area are logged.
HIDBRIDGE_API int32_t SetMacro(HidBridgeDevice dev)
{
    CHidDev* device = CheckDevice(dev, "SetMacro Err: tDev=%x");
    if (!device)
        return 0;
    MacroStaging& staging = Staging();
    Log().Line("SetMacro: gMacroNum=%d, gSize=%d", staging.Count(), staging.Size());
    const std::vector<uint8_t> area = staging.BuildArea();
    if (area.empty())
        return 0;
    Log().Line("SetMacro:");
    Log().Dump(nullptr, std::span(area).first(std::min<size_t>(area.size(), 100)), 10);
    if (!device->WriteMacroData(area)) {
        Log().Line("SetMacro: Failed");
        return 0;
    }
    return 1;
}

#pragma once

#include <cstdint>
#include <optional>

// Part of the demo-attach contract (DemoAttach.h): the USB ids the emulated keyboards
// of the directly driven families go by, so that the programs register the keyboards
// demo mode plugs in without knowing the emulator. The real models' ids are not known
// to the suite; these follow the H70's vendor and carry the device type in the product
// id.
namespace DemoKeyboard {

inline constexpr uint16_t kDirectVendorId = 0x258A;
inline constexpr uint16_t kQt70ProductId = 0x0101;
inline constexpr uint16_t kQt60ProductId = 0x0102;
inline constexpr uint16_t kQt60EProductId = 0x0103;
inline constexpr uint16_t kQt80ProductId = 0x0201;
inline constexpr uint16_t kQt80ReceiverProductId = 0x0206;
// The interface that carries the commands; the boot keyboard is "mi_00".
inline constexpr const char* kCommandInterfacePattern = "mi_01";

// The product id of the emulated keyboard of a directly driven device type, or nothing
// (the H70 goes by its own ids).
constexpr std::optional<uint16_t> ProductIdOf(int deviceType)
{
    switch (deviceType) {
    case 101:
        return kQt70ProductId;
    case 102:
        return kQt60ProductId;
    case 103:
        return kQt60EProductId;
    case 201:
        return kQt80ProductId;
    case 206:
        return kQt80ReceiverProductId;
    default:
        return std::nullopt;
    }
}

} // namespace DemoKeyboard

#pragma once

#include <cstdint>

namespace Emulator {

// The USB ids the emulated keyboards of the directly driven families go by. The real
// models' ids are not known to the suite; these follow the H70's vendor and carry the
// device type in the product id, so a device list registered with them finds the
// emulators in demo mode and in tests.
inline constexpr uint16_t kDirectVendorId = 0x258A;
inline constexpr uint16_t kQt70ProductId = 0x0101;
inline constexpr uint16_t kQt60ProductId = 0x0102;
inline constexpr uint16_t kQt60EProductId = 0x0103;
inline constexpr uint16_t kQt80ProductId = 0x0201;
inline constexpr uint16_t kQt80ReceiverProductId = 0x0206;
// The interface that carries the commands; the boot keyboard is "mi_00".
inline constexpr const char* kCommandInterfacePattern = "mi_01";

} // namespace Emulator

#include "platform/hid/Enumerate.h"

#include "platform/hid/Backend.h"

namespace Platform::Hid {

// Lists the interfaces of whichever back end ActiveBackend() selects.
std::vector<InterfaceInfo> Enumerate() { return ActiveBackend().Enumerate(); }

} // namespace Platform::Hid

// Prints the descriptor of the H70 with the built-in password, for scripted tests.
#include "hidbridge/Descriptor.h"
#include "hidbridge/DevicePassword.h"

#include <cstdio>

int main()
{
    std::puts(HidBridgeDescriptor::Encode({ 0x258A, 0x010C, HidBridgeDescriptor::kBuiltInDevicePassword }).c_str());
}

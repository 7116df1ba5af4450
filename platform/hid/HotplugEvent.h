/*
 * One arrival or removal, naming the interface that came or went.
 */
#pragma once

#include <string>

namespace Platform::Hid {

enum class HotplugChange { Arrival, Removal };

struct HotplugEvent {
    HotplugChange change = HotplugChange::Arrival;
    std::string interfaceName;
};

} // namespace Platform::Hid

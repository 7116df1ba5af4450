#pragma once

#include "hidbridge/CHidDev.h"

#include <memory>

// The devices this library has handed out. A caller's device pointer is looked up here
// before anything reads through it, so a stale or made-up pointer is refused instead
// of being dereferenced.
namespace DeviceRegistry {

CHidDev* Adopt(std::unique_ptr<CHidDev> device);
// The live device behind a caller's pointer (tag checked), or null.
CHidDev* Find(void* pointer);
// Destroys a live device; false for a pointer that is not one.
bool Destroy(void* pointer);

} // namespace DeviceRegistry

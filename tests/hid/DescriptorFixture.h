#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A report descriptor from tests/hid/descriptors/<name>.txt: hex bytes, with
// everything after '#' on a line a comment.
std::vector<uint8_t> LoadDescriptor(const std::string& name);

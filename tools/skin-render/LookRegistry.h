#pragma once

#include "tools/skin-render/LookContext.h"

#include <string_view>

// The drawing of a look named in the table, or null for a name no drawing has.
LookDrawing FindLook(std::string_view look);

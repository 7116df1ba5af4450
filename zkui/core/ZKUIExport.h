#pragma once

#include "platform/core/Export.h"

// Marks the classes and functions that libZKUI.so exports to the configurator.
#define ZKUI_API VANTOR_EXPORT

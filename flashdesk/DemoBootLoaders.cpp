/*
 * Builds a comma-separated list with one demo boot loader type per requested device and hands it
 * to the demo starter.
 */
#include "flashdesk/DemoBootLoaders.h"

#include "platform/hid/BackendSelection.h"
#include "platform/hid/DemoAttach.h"

#include <string>

namespace Flashdesk {

bool PlugDemoBootLoaders(int count)
{
    std::string types;
    for (int i = 0; i < count; ++i)
        types += (i ? "," : "") + std::to_string(VANTOR_DEMO_BOOT_LOADER_TYPE);
    return Platform::Hid::StartDemo(types);
}

} // namespace Flashdesk

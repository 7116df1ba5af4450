#pragma once

#include "flashdesk/FlashTexts.h"
#include "flashdesk/FlashdeskSettings.h"
#include "flashdesk/SerialNumbers.h"

#include <gtk/gtk.h>

#include <optional>
#include <string>

namespace Flashdesk {

// The settings dialog: shows what config.ini holds (the window's settings while there
// is no file) and the slots' current serial numbers, checks the hexadecimal fields as
// they are typed, and on "Ok" writes config.ini. The settings taken (already stored),
// or nothing after "Cancel".
std::optional<FlashdeskSettings> RunSettingsDialog(GtkWindow* parent, Language language, const std::string& configPath,
    const FlashdeskSettings& current, const SlotSerialNumbers& serialNumbers);

} // namespace Flashdesk

#pragma once

#include "flashdesk/FlashTexts.h"

#include <string_view>

namespace Flashdesk {

// The texts of the window and of its settings dialog, in the order of each
// language's table.
enum class WindowText {
    VersionGroup,
    StatisticsGroup,
    Successes,
    Failures,
    SettingsGroup,
    SettingsButton,
    StartButton,
    ExitButton,
    RefreshButton,
    FirmwarePathLabel,
    EnglishButton,
    SimplifiedChineseButton,
    TraditionalChineseButton,
    SelectButton,
    OkButton,
    CancelButton,
    // The settings dialog's own fields.
    DeviceTab,
    SerialNumbersTab,
    VendorIdLabel,
    ProductIdLabel,
    SerialNumberLabel,
    SerialNumberIncrease,
    OrientationLabel,
    SlotSerialNumberLabel, // "Device%d:"
    HexFilesFilter,
    ChooseHexTitle,
    Count,
};

std::string_view WindowTextFor(WindowText text, Language language);

} // namespace Flashdesk

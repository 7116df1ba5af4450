#pragma once

#include <string>
#include <string_view>

namespace Flashdesk {

// The tool's three languages, in the order of its language buttons.
enum class Language {
    English = 0,
    SimplifiedChinese = 1,
    TraditionalChinese = 2,
};

// What a slot's run is doing or how it ended, as its cell shows it.
enum class FlashStatus {
    Opening,
    Opened,
    OpenFailed,
    CountExhausted,
    Erasing,
    EraseFailed,
    WriteFailed,
    VerifyFailed,
    BurnFailed,
    Success,
    Stopped,
};

std::string_view StatusText(FlashStatus status, Language language);

// The texts around the slots that do not depend on a run.
enum class SlotText {
    SuccessCount, // "Success:"
    FailCount, // "Fail:"
    EmptySlot, // "No device"
    SlotArrival, // "Device%d Arrival", the slot numbered 1 to 16
    TimesLeft, // "TimesLeft:%d"
};

std::string_view Text(SlotText text, Language language);

// "Device%d Arrival" and "TimesLeft:%d" filled in.
std::string SlotArrivalLabel(int slotNumber, Language language);
std::string TimesLeftLabel(int remaining, Language language);

// Texts that read the same in every language.
inline constexpr std::string_view kBurningText = "Burning...";
inline constexpr std::string_view kWaitingText = "Waitting...";
inline constexpr std::string_view kPassText = "PASS";
inline constexpr std::string_view kFailText = "FAIL";

// The language a desktop in this locale asks for ("zh_CN.UTF-8", "de_DE", ...): the
// Chinese of mainland China is Simplified, every other Chinese Traditional, anything
// else English.
Language LanguageForLocale(std::string_view locale);
// The same for the locale the environment names (LC_ALL, LC_MESSAGES, LANG).
Language SystemLanguage();

} // namespace Flashdesk

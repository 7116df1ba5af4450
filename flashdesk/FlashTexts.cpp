/*
 * Maps the FlashStatus and SlotText enumerators to fixed rows of English, Simplified and
 * Traditional Chinese text, indexing by the enumerator's value and then by Language's value. Two
 * of the slot texts are patterns filled with a number. The Language is chosen from a locale string
 * or from the locale variables of the environment.
 */
#include "flashdesk/FlashTexts.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace Flashdesk {
namespace {

using Row = std::array<std::string_view, 3>;

// In the order of FlashStatus.
constexpr std::array<Row, 11> kStatusTexts { {
    { "Open device...", "打开设备...", "打開設備..." },
    { "Open is Ok", "打开设备成功", "打開設備成功" },
    { "Open device fail", "打开设备失败", "打開設備失敗" },
    { "Left Num 0", "剩余次数为0", "剩餘次數為0" },
    { "Erasing...", "擦除中...", "擦除中..." },
    { "Erase fail", "擦除失败", "擦除失敗" },
    { "Send data fail", "发送数据失败", "發送數據失敗" },
    { "Read back fail", "回读数据失败", "回讀數據失敗" },
    { "Burn fail", "烧写失败", "燒寫失敗" },
    { "Successful", "烧写成功", "燒寫成功" },
    { "Stop", "停止烧写", "停止燒寫" },
} };

// In the order of SlotText.
constexpr std::array<Row, 5> kSlotTexts { {
    { "Success:", "成功台数：", "成功臺數：" },
    { "Fail:", "失败台数：", "失敗臺數：" },
    { "No device", "无设备", "無設備" },
    { "Device%d Arrival", "设备%d到达", "設備%d到達" },
    { "TimesLeft:%d", "剩余次数：%d", "剩餘次數:%d" },
} };

// Replaces only the first "%d": "Device%d Arrival" with 3 gives "Device3 Arrival"; a pattern
// without "%d" comes back unchanged.
std::string Format(std::string_view pattern, int value)
{
    std::string text(pattern);
    const size_t at = text.find("%d");
    return at == std::string::npos ? text : text.replace(at, 2, std::to_string(value));
}

} // namespace

std::string_view StatusText(FlashStatus status, Language language)
{
    // at throws std::out_of_range for a value outside the table instead of reading past it.
    return kStatusTexts.at(static_cast<size_t>(status)).at(static_cast<size_t>(language));
}

std::string_view Text(SlotText text, Language language)
{
    return kSlotTexts.at(static_cast<size_t>(text)).at(static_cast<size_t>(language));
}

std::string SlotArrivalLabel(int slotNumber, Language language)
{
    return Format(Text(SlotText::SlotArrival, language), slotNumber);
}

std::string TimesLeftLabel(int remaining, Language language)
{
    return Format(Text(SlotText::TimesLeft, language), remaining);
}

Language LanguageForLocale(std::string_view locale)
{
    // "zh_CN.UTF-8" gives Simplified Chinese; "zh_TW", "zh_HK" or plain "zh" give Traditional; "C"
    // or "de_DE" give English.
    if (!locale.starts_with("zh"))
        return Language::English;
    return locale.starts_with("zh_CN") ? Language::SimplifiedChinese : Language::TraditionalChinese;
}

Language SystemLanguage()
{
    // The first set, non-empty variable wins and those after it are not read: an empty LC_ALL with
    // LANG=zh_CN.UTF-8 gives Simplified Chinese.
    for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANG" })
        if (const char* value = std::getenv(name); value && *value)
            return LanguageForLocale(value);
    return Language::English;
}

} // namespace Flashdesk

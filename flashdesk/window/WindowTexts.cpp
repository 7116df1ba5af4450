/*
 * Keeps one table of texts per language, each indexed by WindowText, and looks a text up by
 * language and entry. Each table has WindowText::Count entries. Any entries left out of an
 * initializer become empty views, and more entries than that would not compile.
 */
#include "flashdesk/window/WindowTexts.h"

#include <array>

namespace Flashdesk {
namespace {

using Table = std::array<std::string_view, static_cast<size_t>(WindowText::Count)>;

// Positions must follow the enum. Index 14, OkButton, is "Ok" here, "确定" and "確定" in the other two
// tables.
constexpr Table kEnglish {
    "Version",
    "Burn Number",
    "Success:",
    "Fail:",
    "Config Info",
    "Settings",
    "Start All",
    "Exit",
    "Refresh",
    "Firmware Path:",
    "English",
    "Simplify Chinese",
    "Traditional Chinese",
    "select",
    "Ok",
    "Cancel",
    "Device",
    "Serial Numbers",
    "VID:",
    "PID:",
    "Serial number:",
    "Serial number increase",
    "Sensor direction:",
    "Device%d:",
    "HEX Files (*.hex)",
    "Choose a HEX file",
};

// The full-width colons are part of the Chinese texts, not separators added later.
constexpr Table kSimplifiedChinese {
    "版本信息",
    "烧写统计",
    "成功台数：",
    "失败台数：",
    "设置信息",
    "设置",
    "全部开始",
    "退出",
    "更新",
    "固件路径：",
    "英语",
    "简体中文",
    "繁体中文",
    "固件选择",
    "确定",
    "取消",
    "设备",
    "序列号",
    "VID：",
    "PID：",
    "序列号：",
    "序列号递增",
    "传感器方向：",
    "设备%d：",
    "HEX 文件 (*.hex)",
    "选择 HEX 文件",
};

constexpr Table kTraditionalChinese {
    "版本信息",
    "燒寫統計",
    "成功臺數：",
    "失敗臺數：",
    "設置信息",
    "設置",
    "全部開始",
    "退出",
    "更新",
    "固件路徑：",
    "英語",
    "簡體中文",
    "繁體中文",
    "固件選擇",
    "確定",
    "取消",
    "設備",
    "序列號",
    "VID：",
    "PID：",
    "序列號：",
    "序列號遞增",
    "感測器方向：",
    "設備%d：",
    "HEX 檔案 (*.hex)",
    "選擇 HEX 檔案",
};

// In the order of Language.
constexpr std::array<const Table*, 3> kTables { &kEnglish, &kSimplifiedChinese, &kTraditionalChinese };

} // namespace

std::string_view WindowTextFor(WindowText text, Language language)
{
    // at() throws std::out_of_range for a language past the three tables or for Count used as a
    // text.
    return kTables.at(static_cast<size_t>(language))->at(static_cast<size_t>(text));
}

} // namespace Flashdesk

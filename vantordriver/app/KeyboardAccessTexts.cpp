/*
 * Keeps an English and a Chinese string for each dialog text in a map built on first use.
 * KeyboardAccessWords picks the Chinese string only when UiLanguage() equals kLanguageChinese, and
 * the English one otherwise.
 */
#include "vantordriver/app/KeyboardAccessTexts.h"

#include "vantordriver/shell/Texts.h"

#include <map>

namespace {

struct Words {
    const char* english;
    const char* chinese;
};

const std::map<KeyboardAccessText, Words>& Table()
{
    using T = KeyboardAccessText;
    // A function-local static is built once, on the first call, and that initialisation is
    // thread-safe in C++11 and later.
    static const std::map<KeyboardAccessText, Words> table {
        { T::Title, { "Keyboard access needed", "需要键盘访问权限" } },
        { T::Explanation,
            { "A keyboard is plugged in, but this user may not open it. Install the udev rule that gives "
              "the user at the seat access to the keyboards? An administrator's password may be asked for.",
                "键盘已连接，但当前用户无权打开它。是否安装 udev 规则，让当前登录的用户可以访问键盘？"
                "安装时可能需要输入管理员密码。" } },
        { T::Install, { "Install", "安装" } },
        { T::Close, { "Close", "关闭" } },
        { T::Dismissed, { "The authorisation was cancelled; nothing was installed.", "授权已取消，未安装任何内容。" } },
        { T::NotAuthorised,
            { "The administrator's authorisation was refused; nothing was installed.",
                "管理员授权被拒绝，未安装任何内容。" } },
        { T::NotStarted,
            { "pkexec could not be started (is polkit installed?). Install the rule with the command above.",
                "无法启动 pkexec（是否已安装 polkit？）。请使用上面的命令安装规则。" } },
        { T::Failed, { "The rule could not be installed; the log says why.", "规则安装失败，原因见日志。" } },
        { T::StillRefused,
            { "The rule is installed, but the keyboard still cannot be opened. Unplug it and plug it in again.",
                "规则已安装，但仍无法打开键盘。请拔下键盘后重新插入。" } },
    };
    return table;
}

} // namespace

std::string KeyboardAccessWords(KeyboardAccessText text)
{
    // at() throws std::out_of_range for a value with no row, so each new KeyboardAccessText needs
    // an entry in the table.
    const Words& words = Table().at(text);
    return UiLanguage() == kLanguageChinese ? words.chinese : words.english;
}

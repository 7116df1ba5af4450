/*
 * Tests of the text lookup: GetText gives an id's text in the current UI language, and GetTextIn
 * gives it in a named language. The texts are read from three sorted ranges per language, built as
 * TextTable entries. The tests check sample texts in both languages, that unknown ids give empty
 * text, which lcids select English, and that both tables are sorted, hold the same ids and put
 * each id in its proper range. LanguageGuard restores the UI language after each scope, so no test
 * leaves another a changed language.
 */
#include "vantordriver/shell/TextTables.h"
#include "vantordriver/shell/Texts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LanguageGuard {
public:
    // Remembers the current language before switching, and the destructor puts it back. Copying is
    // deleted so the language is restored exactly once.
    explicit LanguageGuard(int lcid) : m_previous(UiLanguage()) { SetUiLanguage(lcid); }
    ~LanguageGuard() { SetUiLanguage(m_previous); }
    LanguageGuard(const LanguageGuard&) = delete;
    LanguageGuard& operator=(const LanguageGuard&) = delete;

private:
    int m_previous;
};

struct TextCase {
    int id;
    const char* english;
    const char* chinese;
};

// One or more ids from every range, the borders of the ranges, texts with characters
// that are easy to get wrong, and ids that hold nothing.
const TextCase kTextCases[] = {
    {1, "", ""},
    {2, "", ""},
    {7, "Exit", "退出"},
    {31, "Profile A", "模式 A"},
    {79, "Volume+", "音量+"},
    {80, "Volume—", "音量-"},
    {200, "Default", "板载灯效"},
    {251, "Currugated", "波纹"},
    {269, "", ""},
    {294, "Rotating windmill", "旋转风车"},
    {296, "Blossoming", "花开富贵"},
    {300, "", ""},
    {301, "", ""},
    {350, "Create Macro", "创建宏"},
    {376, "Insert Delay", "插入延时"},
    {379, "Macro saved, but the keyboard did not get it!", "宏已保存, 但键盘未收到!"},
    {380, "", ""},
    {500, "Device connected!", "设备已连接!"},
    {501, "Device not connected!", "设备未连接!"},
    {575, "Light", "灯效"},
    {599, "", ""},
    {600, "", ""},
    {601, "", ""},
    {800, "Need to keep a light effect", "需要保留一个灯效"},
    {815, "Save to custom mode 5", "保存到自定义模式5"},
    {919, "Green/Yellow/Red", "绿色/黄色/红色"},
    {950, "Start Run", "驱动开机自动启动"},
    {952, "Alt + Tab Lock", "Alt + Tab锁定"},
    {953, "Alt + F4 Lock", "Alt + F4锁定"},
    {954, "", ""},
    {0, "", ""},
    {-5, "", ""},
};

TEST(GetText, GivesEachTextInBothLanguagesAndNothingForUnknownIds)
{
    for (const TextCase& c : kTextCases) {
        {
            LanguageGuard english(kLanguageEnglish);
            // Ids with no text, such as 0, negative ids and ids between ranges, must give empty
            // text rather than fail.
            EXPECT_EQ(GetText(c.id), c.english) << "id " << c.id;
        }
        {
            LanguageGuard chinese(kLanguageChinese);
            EXPECT_EQ(GetText(c.id), c.chinese) << "id " << c.id;
            // GetTextIn ignores the current language: with Chinese selected it still returns the
            // English text.
            EXPECT_EQ(GetTextIn(kLanguageEnglish, c.id), c.english) << "id " << c.id;
        }
    }
}

TEST(GetText, EveryLanguageButChineseSelectsEnglish)
{
    // Only the Chinese lcid selects Chinese. Its neighbours 2051 and 2053, as well as 0 and -1,
    // all get English.
    for (int lcid : {0, 1031, 1041, 2051, 2053, 3076, -1}) {
        LanguageGuard language(lcid);
        EXPECT_EQ(GetText(501), "Device not connected!") << "lcid " << lcid;
    }
}

TEST(GetText, StartsInChineseUntilALanguageIsChosen)
{
    // This holds only while every other test restores the language through LanguageGuard.
    EXPECT_EQ(UiLanguage(), kLanguageChinese);
}

// The lookup searches each range by halves, so an entry out of order or in the wrong
// range would silently read as empty.
TEST(TextTables, EveryRangeIsSortedAndHoldsOnlyItsIds)
{
    struct RangeCheck {
        std::span<const TextEntry> entries;
        bool (*belongs)(int);
    };
    for (const TextTable* table : {&EnglishTextTable(), &ChineseTextTable()}) {
        // The first range takes 1 to 300 and also 600, the second 301 to 599, and the third
        // everything above 600.
        const RangeCheck ranges[] = {
            {table->firstRange, [](int id) { return (id >= 1 && id <= 300) || id == 600; }},
            {table->secondRange, [](int id) { return id >= 301 && id <= 599; }},
            {table->thirdRange, [](int id) { return id > 600; }},
        };
        for (const RangeCheck& range : ranges) {
            // Starting from 0 also demands that every id is positive, because each entry must be
            // larger than the one before.
            int previous = 0;
            for (const TextEntry& entry : range.entries) {
                EXPECT_TRUE(range.belongs(entry.id)) << entry.id;
                EXPECT_GT(entry.id, previous) << entry.id;
                previous = entry.id;
            }
        }
    }
}

// Every id has its text in both languages; only ids 1 and 269 are empty on purpose.
TEST(TextTables, BothLanguagesHoldTheSameIds)
{
    const TextTable& english = EnglishTextTable();
    const TextTable& chinese = ChineseTextTable();
    const std::span<const TextEntry> englishRanges[] = {english.firstRange, english.secondRange, english.thirdRange};
    const std::span<const TextEntry> chineseRanges[] = {chinese.firstRange, chinese.secondRange, chinese.thirdRange};
    size_t total = 0;
    for (int r = 0; r < 3; ++r) {
        ASSERT_EQ(englishRanges[r].size(), chineseRanges[r].size());
        for (size_t i = 0; i < englishRanges[r].size(); ++i) {
            const TextEntry& e = englishRanges[r][i];
            const TextEntry& c = chineseRanges[r][i];
            EXPECT_EQ(e.id, c.id);
            // Entries are compared by position, so matching ids also mean both tables keep the
            // same order.
            const bool emptyOnPurpose = e.id == 1 || e.id == 269;
            EXPECT_EQ(e.text.empty(), emptyOnPurpose) << e.id;
            EXPECT_EQ(c.text.empty(), emptyOnPurpose) << c.id;
        }
        total += englishRanges[r].size();
    }
    // Both tables hold 167 entries across their three ranges.
    EXPECT_EQ(total, 167u);
}

} // namespace

/*
 * Checks that ParseSkinTable reads tab-separated rows into entries that Find looks up by file
 * name, skipping comment and blank lines and accepting Windows line endings, and that a faulty row
 * leaves an error that names its line.
 */
#include "tools/skin-render/SkinTable.h"

#include <gtest/gtest.h>

TEST(SkinTable, ReadsRowsAndSkipsCommentsAndBlankLines)
{
    SkinTable table = ParseSkinTable("# name\tframes\n\nsysbtn_min.png\t4\t16\t16\ttitle_button\tminimise\r\n"
                                     "icon/icon_line.png\t1\t1\t38\tseparator\t-\n");
    ASSERT_EQ(table.error, "");
    ASSERT_EQ(table.entries.size(), 2u);
    const SkinEntry* button = table.Find("sysbtn_min.png");
    ASSERT_NE(button, nullptr);
    // Four frames of the 16 in the third field give a strip 64 wide.
    EXPECT_EQ(button->StripWidth(), 64);
    EXPECT_EQ(button->frameHeight, 16);
    EXPECT_EQ(button->look, "title_button");
    EXPECT_EQ(button->argument, "minimise");
    EXPECT_EQ(table.Find("icon/icon_line.png")->argument, "-");
    EXPECT_EQ(table.Find("missing.png"), nullptr);
}

TEST(SkinTable, NamesTheLineOfAFaultyRow)
{
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"a.png\t4\t16\t16\tlook\n", "line 1: expected"},      // a field short
        {"a.png\t0\t16\t16\tlook\t-\n", "line 1: expected"},   // no frames
        {"a.png\t4\t16x\t16\tlook\t-\n", "line 1: expected"},  // not a number
        {"a.png\t4\t16\t-3\tlook\t-\n", "line 1: expected"},   // negative size
        {"#\na.png\t1\t1\t1\tl\t-\na.png\t1\t1\t1\tl\t-\n", "line 3: a.png is listed twice"},
    };
    for (const Case& c : cases) {
        SkinTable table = ParseSkinTable(c.text);
        // Only the start of the error is compared, so the text after "expected" can change without
        // breaking these cases.
        EXPECT_TRUE(table.error.starts_with(c.error)) << c.text << " gave: " << table.error;
    }
}

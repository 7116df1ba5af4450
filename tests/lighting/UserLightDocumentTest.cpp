/*
 * Checks writing and reading user light XML documents: the exact text written, round trips of
 * names that need escaping or carry odd whitespace, and how reading treats bad input. A document
 * is accepted only when its single root is a profile element. Missing or malformed values inside
 * it then read as empty or zero.
 */
#include "vantordriver/lighting/UserLightDocument.h"

#include <gtest/gtest.h>

namespace {

TEST(WriteUserLightDocument, WritesTheDeclarationElementsAndAttributesInOrder)
{
    const UserLightDocument document{"Sunset", {{1, 4, 255}, {1, 0xE0, 0x00FF8000}}};
    // Lines end in CRLF, each level is indented two spaces and numbers are written in decimal, so
    // key 0xE0 appears as 224 and colour 0x00FF8000 as 16744448.
    EXPECT_EQ(WriteUserLightDocument(document),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<profile>\r\n"
              "  <profileinfo name=\"Sunset\" />\r\n"
              "  <leditems>\r\n"
              "    <item profile=\"1\" key_value=\"4\" key_rgb=\"255\" />\r\n"
              "    <item profile=\"1\" key_value=\"224\" key_rgb=\"16744448\" />\r\n"
              "  </leditems>\r\n"
              "</profile>\r\n");
}

TEST(UserLightDocument, NamesComeBackAsTheyWere)
{
    // The names cover the empty one, non-ASCII text, XML special characters and tab, newline and
    // surrounding spaces, all of which must survive the attribute unchanged.
    const char* const names[] = {
        "", "Light 1", "灯效 2", "<Tom & \"Jerry\"> 'x'", "two\nlines\tand\r\nmore", "  spaced  ",
    };
    for (const char* name : names) {
        const auto read = ReadUserLightDocument(WriteUserLightDocument({name, {{1, 30, 7}}}));
        ASSERT_TRUE(read) << name;
        EXPECT_EQ(read->name, name);
        ASSERT_EQ(read->items.size(), 1u);
        EXPECT_EQ(read->items[0].keyCode, 30);
        EXPECT_EQ(read->items[0].colour, 7);
    }
}

TEST(UserLightDocument, NamesXmlCannotCarryStayWellFormed)
{
    const auto read = ReadUserLightDocument(WriteUserLightDocument({std::string("bell\x07 and \xFF"), {}}));
    ASSERT_TRUE(read);
    // Each byte XML cannot carry, the control character and the lone 0xFF alike, comes back as the
    // same three-byte replacement sequence.
    EXPECT_EQ(read->name, "bell\xEF\xBF\xBD and \xEF\xBF\xBD");
}

TEST(ReadUserLightDocument, ReadsWhatItCanAndDefaultsTheRest)
{
    const struct {
        const char* name;
        const char* text;
        bool document;
        std::string lightName;
        std::vector<std::pair<int, int>> items;
    } cases[] = {
        {"not XML", "profile name=x", false, "", {}},
        {"empty", "", false, "", {}},
        {"no profile", "<light><profileinfo name=\"x\"/></light>", false, "", {}},
        {"profile not at the top", "<a><profile/></a>", false, "", {}},
        {"several top-level elements", "<a/><profile><profileinfo name=\"x\"/></profile>", false, "", {}},
        {"a second root after the profile", "<profile/><profile/>", false, "", {}},
        {"bare profile", "<profile/>", true, "", {}},
        {"no name", "<profile><profileinfo/><leditems><item key_value=\"5\" key_rgb=\"6\"/></leditems></profile>",
         true, "", {{5, 6}}},
        {"lenient numbers",
         "<profile><profileinfo name=\"n\"/><leditems><item key_value=\"12abc\" key_rgb=\"0\"/>"
         "<item key_value=\"x\" key_rgb=\" -3\"/><item/></leditems></profile>",
         true, "n", {{12, 0}, {0, -3}, {0, 0}}},
        {"other elements ignored",
         "<?xml version=\"1.0\"?><profile><leditems><led key_value=\"1\"/><item key_value=\"2\" key_rgb=\"3\"/>"
         "</leditems><leditems><item key_value=\"9\"/></leditems></profile>",
         true, "", {{2, 3}}},
    };
    // Numbers are read up to the first non-digit, with leading space and a sign accepted; anything
    // else, or a missing attribute, gives 0. Only the items of the first leditems element count,
    // and elements other than item are skipped.
    for (const auto& c : cases) {
        const auto read = ReadUserLightDocument(c.text);
        ASSERT_EQ(read.has_value(), c.document) << c.name;
        if (!read)
            continue;
        EXPECT_EQ(read->name, c.lightName) << c.name;
        std::vector<std::pair<int, int>> items;
        for (const UserLightItem& item : read->items)
            items.emplace_back(item.keyCode, item.colour);
        EXPECT_EQ(items, c.items) << c.name;
    }
}

} // namespace

/*
 * Checks ParseLayoutDocument against small inline XML texts: how hex codes and decimal attributes
 * are read, how key rectangles are built, which model element and KeyItems list are used, and
 * which status each kind of broken text yields. Most tests go through OnlyKey, which wraps one key
 * element in a root and a LayoutVantorQT70 model and returns the single parsed key, so each case
 * varies only the attributes it is about.
 */
#include "vantordriver/layout/LayoutDocument.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Builds a whole document around the given key elements; the model element is LayoutVantorQT70, so
// callers must parse with that name.
std::string ModelWithKeys(const std::string& keys)
{
    return "<KeyboardLayout><LayoutVantorQT70 left=\"1\"><KeyItems>" + keys +
           "</KeyItems></LayoutVantorQT70></KeyboardLayout>";
}

LayoutKey OnlyKey(const std::string& keyElement)
{
    const LayoutDocument document = ParseLayoutDocument(ModelWithKeys(keyElement), "LayoutVantorQT70");
    EXPECT_EQ(document.status, LayoutStatus::Loaded);
    EXPECT_EQ(document.keys.size(), 1u);
    // Falls back to a default key when nothing was parsed, so the failed expectations above are
    // reported instead of calling front() on an empty vector.
    return document.keys.empty() ? LayoutKey{} : document.keys.front();
}

TEST(ParseLayoutDocument, ReadsCodesAsHexWithOrWithoutPrefix)
{
    const struct {
        const char* text;
        int code;
    } cases[] = {
        {"04", 0x04}, {"E0", 0xE0}, {"e0", 0xE0}, {"0x2A", 0x2A}, {"0X2a", 0x2A}, {"  1f", 0x1F},
        {"AFz", 0xAF}, {"zz", 0}, {"", 0}, {"-1", -1}, {"FFFFFFFFFF", INT_MAX},
    };
    // Each case shows one rule of the hex reader: letter case and a 0x prefix do not matter,
    // leading spaces are skipped, reading stops at the first non-hex character ("AFz" gives 0xAF),
    // no digits give 0, a minus sign negates, and values beyond int saturate at INT_MAX.
    for (const auto& c : cases)
        EXPECT_EQ(OnlyKey(std::string("<key code=\"") + c.text + "\"/>").code, c.code) << '"' << c.text << '"';
    EXPECT_EQ(OnlyKey("<key/>").code, 0) << "absent code";
}

TEST(ParseLayoutDocument, ReadsDecimalsByTheirLeadingDigits)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"12", 12}, {"12px", 12}, {" +7", 7}, {"-3", -3}, {"abc", 0}, {"", 0}, {"0x10", 0}, {"99999999999", INT_MAX},
    };
    // Decimal attributes keep only their leading digits after spaces and a sign, so "12px" is 12
    // and "0x10" stops at the x and gives 0; overlong numbers saturate at INT_MAX.
    for (const auto& c : cases)
        EXPECT_EQ(OnlyKey(std::string("<key key_index=\"") + c.text + "\"/>").keyIndex, c.value)
            << '"' << c.text << '"';
    EXPECT_EQ(OnlyKey("<key/>").lightIndex, 0) << "absent index";
}

TEST(ParseLayoutDocument, BuildsRectanglesFromEdgeAndSize)
{
    const LayoutKey key = OnlyKey("<key code=\"29\" key_index=\"21\" light_index=\"22\" name=\"Esc\" desc=\"Escape\" "
                                  "rect_left=\"10\" rect_top=\"20\" rect_width=\"44\" rect_height=\"40\"/>");
    EXPECT_EQ(key.code, 0x29);
    EXPECT_EQ(key.keyIndex, 21);
    EXPECT_EQ(key.lightIndex, 22);
    EXPECT_EQ(key.name, "Esc");
    EXPECT_EQ(key.description, "Escape");
    // The rectangle holds edges, not sizes: right is left plus width (10 + 44 = 54) and bottom is
    // top plus height (20 + 40 = 60).
    EXPECT_EQ(key.rect, (LayoutRect{10, 20, 54, 60}));

    // Saturated numbers must not overflow into undefined behaviour.
    const LayoutKey huge = OnlyKey("<key rect_left=\"99999999999\" rect_width=\"99999999999\"/>");
    EXPECT_EQ(huge.rect.left, INT_MAX);
    // Both attributes saturate to INT_MAX and their sum wraps modulo 2^32: 2 × 2147483647 =
    // 4294967294, which reads back as -2.
    EXPECT_EQ(huge.rect.right, -2);
}

TEST(ParseLayoutDocument, ReadsThePlacementOfTheNamedModelOnly)
{
    const std::string text = "<KeyboardLayout>"
                             "<LayoutVantorQT70 left=\"1\" top=\"2\" width=\"3\" height=\"4\"/>"
                             "<LayoutVantorQT80 left=\"186\" top=\"85\" width=\"858\" height=\"298\" type=\"201\" "
                             "image=\"kb_qt80.png\" key_xpos=\"24\" key_ypos=\"30\"><KeyItems/></LayoutVantorQT80>"
                             "<LayoutVantorQT80 left=\"999\"/>"
                             "</KeyboardLayout>";
    // Only the first element named LayoutVantorQT80 is read; the QT70 sibling and the later QT80
    // with left 999 leave the placement untouched.
    const LayoutDocument document = ParseLayoutDocument(text, "LayoutVantorQT80");
    ASSERT_EQ(document.status, LayoutStatus::Loaded);
    ASSERT_TRUE(document.placement);
    EXPECT_EQ(document.placement->left, 186);
    EXPECT_EQ(document.placement->top, 85);
    EXPECT_EQ(document.placement->width, 858);
    EXPECT_EQ(document.placement->height, 298);
    EXPECT_EQ(document.placement->type, 201);
    EXPECT_EQ(document.placement->image, "kb_qt80.png");
    EXPECT_EQ(document.placement->keyXPos, 24);
    EXPECT_EQ(document.placement->keyYPos, 30);
    // The empty KeyItems still counts as present, so the status is Loaded with no keys.
    EXPECT_TRUE(document.keys.empty());
}

TEST(ParseLayoutDocument, TakesOnlyKeyElementsOfTheFirstKeyItemsInOrder)
{
    const std::string text = "<KeyboardLayout><LayoutVantorQT60>"
                             "<KeyItems><key code=\"4\"/><!-- note --><button code=\"5\"/>"
                             "<key code=\"6\"><key code=\"7\"/></key>text<key code=\"8\"/></KeyItems>"
                             "<KeyItems><key code=\"9\"/></KeyItems>"
                             "</LayoutVantorQT60></KeyboardLayout>";
    const LayoutDocument document = ParseLayoutDocument(text, "LayoutVantorQT60");
    // Only direct key children of the first KeyItems count: the comment, the button element, the
    // text, the key nested inside code 6 and the whole second list are skipped.
    ASSERT_EQ(document.keys.size(), 3u);
    EXPECT_EQ(document.keys[0].code, 4);
    EXPECT_EQ(document.keys[1].code, 6);
    EXPECT_EQ(document.keys[2].code, 8);
}

TEST(ParseLayoutDocument, StopsAtTheFirstMissingPart)
{
    const struct {
        const char* name;
        std::string text;
        LayoutStatus status;
        bool placement;
    } cases[] = {
        {"empty", "", LayoutStatus::NotParsed, false},
        {"not XML", "KeyboardLayout", LayoutStatus::NotParsed, false},
        {"unclosed", "<KeyboardLayout><LayoutVantorQT70>", LayoutStatus::NotParsed, false},
        {"two roots", "<KeyboardLayout/><KeyboardLayout/>", LayoutStatus::NotParsed, false},
        {"wrong root", "<Layout><LayoutVantorQT70/></Layout>", LayoutStatus::WrongRoot, false},
        {"root case", "<keyboardlayout><LayoutVantorQT70/></keyboardlayout>", LayoutStatus::WrongRoot, false},
        {"no model", "<KeyboardLayout><LayoutVantorQT80/></KeyboardLayout>", LayoutStatus::ModelMissing, false},
        {"model deeper", "<KeyboardLayout><x><LayoutVantorQT70/></x></KeyboardLayout>", LayoutStatus::ModelMissing,
         false},
        {"no KeyItems", "<KeyboardLayout><LayoutVantorQT70 left=\"5\"><key code=\"4\"/></LayoutVantorQT70>"
                        "</KeyboardLayout>",
         LayoutStatus::KeyItemsMissing, true},
        {"declaration and BOM", "\xEF\xBB\xBF<?xml version=\"1.0\"?><KeyboardLayout><LayoutVantorQT70><KeyItems/>"
                                "</LayoutVantorQT70></KeyboardLayout>",
         LayoutStatus::Loaded, true},
    };
    for (const auto& c : cases) {
        // The checks go root, then model, then KeyItems: the root name is case sensitive, the
        // model must be a direct child of the root, a placement exists once the model is found,
        // and a leading BOM with an XML declaration still loads.
        const LayoutDocument document = ParseLayoutDocument(c.text, "LayoutVantorQT70");
        EXPECT_EQ(document.status, c.status) << c.name;
        EXPECT_EQ(document.placement.has_value(), c.placement) << c.name;
        EXPECT_TRUE(document.keys.empty()) << c.name;
    }
}

} // namespace

/*
 * Checks how one stored key assignment becomes the bytes of a key entry for each device family.
 * Encoded sizes an entry with KeyEntrySize, fills it with kKept and asks EncodeKeyAction to write
 * it against a small MacroCatalog. A refusal comes back as no value, meaning the key keeps its
 * default. The cases table gives, for each assignment, the expected entry for QT70, QT60, QT80 and
 * H70. The second test builds a catalog from macro rows to show how positions are assigned.
 */
#include "vantordriver/keys/KeyActionEncoding.h"
#include "vantordriver/keys/KeyActions.h"

#include "tests/keys/KeysTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

using KeysTest::Assignment;

namespace {

// Filling the entry with this value shows which bytes an encoding leaves alone; only the H70
// entries keep any of them.
constexpr uint8_t kKept = 0xEE; // what the entry held before: the H70 keeps such bytes

struct EncodingCase {
    const char* what;
    KeyAssignmentRecord assignment;
    std::optional<std::vector<uint8_t>> qt70, qt60, qt80, h70; // nothing: the key keeps its default
};

// Macro 7 sits at position 2 and plays 3 times; macro 9 sits at position 4 and plays once. Macro 8
// is absent, so it encodes as a deleted macro.
MacroCatalog Macros()
{
    MacroCatalog macros;
    macros.Add(7, { 2, 3 });
    macros.Add(9, { 4, 1 });
    return macros;
}

std::optional<std::vector<uint8_t>> Encoded(DeviceFamily family, const KeyAssignmentRecord& assignment)
{
    std::vector<uint8_t> entry(KeyEntrySize(family), kKept);
    if (!EncodeKeyAction(family, assignment, Macros(), entry))
        return std::nullopt;
    return entry;
}

using Bytes = std::vector<uint8_t>;
// Marks a family that writes nothing, so the key keeps its default.
const std::nullopt_t kDefault = std::nullopt;

} // namespace

TEST(KeyActionEncoding, EveryCategoryInEveryFamily)
{
    // QT60 has no macro form. The same code also lands in different bytes per family: for a lone
    // modifier, QT60 writes its usage 0xE1 where QT70 and QT80 write its bit 0x02. In the QT70
    // macro entries, the third byte is 1 for a play count above one and 0 for a single play.
    const EncodingCase cases[] = {
        { "Close Window", Assignment(0x04, MacroType::kSystemCommand, 610),
            Bytes { 2, 0x04, 0x3D, 0 }, Bytes { 2, 0x04, 0x3D }, Bytes { 0x20, 0x04, 0x3D },
            Bytes { 0, 0x04, kKept, 115 } },
        { "Lock PC", Assignment(0x04, MacroType::kSystemCommand, 620),
            Bytes { 2, 0x08, 0x0F, 0 }, Bytes { 2, 0x08, 0x0F }, Bytes { 0x20, 0x08, 0x0F },
            Bytes { 0, 0x08, kKept, 76 } },
        { "Play/Pause", Assignment(0x04, MacroType::kMultimedia, 630),
            Bytes { 3, 0xCD, 0, 0 }, Bytes { 3, 0, 0xCD }, Bytes { 0x30, 0xCD, 0 }, Bytes { 1, kKept, 0x22, kKept } },
        { "Mute", Assignment(0x04, MacroType::kMultimedia, 636),
            Bytes { 3, 0xE2, 0, 0 }, Bytes { 3, 0, 0xE2 }, Bytes { 0x30, 0xE2, 0 }, Bytes { 1, kKept, 0x28, kKept } },
        { "Forward", Assignment(0x04, MacroType::kMouse, 653),
            Bytes { 1, 1, 0x08, 0 }, Bytes { 1, 0x08, 0 }, Bytes { 0x10, 0x10, 0 }, Bytes { 3, 4, kKept, kKept } },
        { "Backward", Assignment(0x04, MacroType::kMouse, 654),
            Bytes { 1, 1, 0x10, 0 }, Bytes { 1, 0x10, 0 }, Bytes { 0x10, 0x08, 0 }, Bytes { 3, 3, kKept, kKept } },
        { "macro played 3 times", Assignment(0x04, MacroType::kMacro, 7),
            Bytes { 6, 2, 1, 3 }, kDefault, Bytes { 0x71, 2, 0 }, Bytes { 2, 2, 1, 3 } },
        { "macro played once", Assignment(0x04, MacroType::kMacro, 9),
            Bytes { 6, 4, 0, 1 }, kDefault, Bytes { 0x71, 4, 0 }, Bytes { 2, 4, 1, 1 } },
        { "deleted macro", Assignment(0x04, MacroType::kMacro, 8), kDefault, kDefault, kDefault, kDefault },
        { "Ctrl+A", Assignment(0x05, MacroType::kKeyCommand, 0x04, 0xE0),
            Bytes { 2, 0x01, 0x04, 0 }, Bytes { 2, 0x01, 0x04 }, Bytes { 0x20, 0x01, 0x04 }, Bytes { 0, 0x01, 0, 'A' } },
        { "Space without modifier", Assignment(0x05, MacroType::kKeyCommand, 0x2C),
            Bytes { 2, 0, 0x2C, 0 }, Bytes { 2, 0, 0x2C }, Bytes { 0x20, 0, 0x2C }, Bytes { 0, 0, 0, 32 } },
        { "only left Shift captured", Assignment(0x05, MacroType::kKeyCommand, 0, 0xE1),
            Bytes { 2, 0x02, 0, 0 }, Bytes { 2, 0, 0xE1 }, Bytes { 0x20, 0x02, 0 }, Bytes { 0, 0x02, 0, 0 } },
        { "only right GUI captured", Assignment(0x05, MacroType::kKeyCommand, 0, 0xE7),
            Bytes { 2, 0x80, 0, 0 }, Bytes { 2, 0, 0xE7 }, Bytes { 0x20, 0x80, 0 }, Bytes { 0, 0x80, 0, 0 } },
        { "a modifier as the main key", Assignment(0x05, MacroType::kKeyCommand, 0xE1, 0),
            Bytes { 2, 0, 0x02, 0 }, Bytes { 2, 0, 0x02 }, Bytes { 0x20, 0, 0x02 }, Bytes { 0, 0x02, 0, 16 } },
        { "the H70's special key", Assignment(0x05, MacroType::kKeyCommand, 0xFA, 0x103),
            Bytes { 2, 0x03, 0xFA, 0 }, Bytes { 2, 0x03, 0xFA }, Bytes { 0x20, 0x03, 0xFA }, Bytes { 0, 0x03, 0, 0xFA } },
        { "a key without virtual key", Assignment(0x05, MacroType::kKeyCommand, 0x64, 0xE0),
            Bytes { 2, 0x01, 0x64, 0 }, Bytes { 2, 0x01, 0x64 }, Bytes { 0x20, 0x01, 0x64 }, Bytes { 0, 0x01, 0, 0 } },
        { "unknown system command", Assignment(0x04, MacroType::kSystemCommand, 621), kDefault, kDefault, kDefault,
            kDefault },
        { "unknown mouse function", Assignment(0x04, MacroType::kMouse, 649), kDefault, kDefault, kDefault, kDefault },
        { "Default", Assignment(0x04, MacroType::kDefault, 5), kDefault, kDefault, kDefault, kDefault },
        { "unknown category", Assignment(0x04, 605, 5), kDefault, kDefault, kDefault, kDefault },
    };
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Encoded(DeviceFamily::Qt70, c.assignment), c.qt70) << "QT70";
        EXPECT_EQ(Encoded(DeviceFamily::Qt60, c.assignment), c.qt60) << "QT60";
        EXPECT_EQ(Encoded(DeviceFamily::Qt80, c.assignment), c.qt80) << "QT80";
        EXPECT_EQ(Encoded(DeviceFamily::H70, c.assignment), c.h70) << "H70";
    }
}

TEST(KeyActionEncoding, CatalogPositionsFollowTableOrder)
{
    // Positions follow the vector's order, not the ids: id 12 is at 0, id 5 at 1, id 30 at 2.
    std::vector<MacroRecord> macros(3);
    macros[0].macroId = 12;
    macros[0].playTimes = 1;
    macros[1].macroId = 5;
    macros[1].playTimes = 255;
    macros[2].macroId = 30;
    const MacroCatalog catalog(macros);
    ASSERT_TRUE(catalog.Find(5));
    EXPECT_EQ(catalog.Find(5)->position, 1);
    EXPECT_EQ(catalog.Find(5)->playTimes, 255);
    EXPECT_EQ(catalog.Find(30)->position, 2);
    // An id that is not among the rows gives nothing.
    EXPECT_FALSE(catalog.Find(6));

    std::vector<uint8_t> entry(4);
    ASSERT_TRUE(EncodeKeyAction(DeviceFamily::Qt70, Assignment(0x04, MacroType::kMacro, 5), catalog, entry));
    // Type 6 comes first, then position 1, and the play count 255 from the catalog last.
    EXPECT_EQ(entry, (std::vector<uint8_t> { 6, 1, 1, 255 }));
}

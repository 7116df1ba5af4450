/*
 * Tests the buffer that collects macros before upload. Each Add appends a record made of a
 * name-length byte, the name as UTF-16LE and the event bytes, plus a 4-byte table entry of offset
 * and length, both low byte first. BuildArea puts the table in front of the records and shifts
 * every offset by the table's size. Adds that would overflow the 4096-byte area or the 100-entry
 * table report Full, and a refused first macro leaves Count and Size at 0.
 */
#include "hidbridge/MacroStaging.h"

#include <gtest/gtest.h>

#include <vector>

using Result = MacroStaging::AddResult;

TEST(MacroStaging, RecordsAndAddressTable)
{
    MacroStaging staging;
    const std::vector<uint8_t> events { 0x00, 0x00, 0x32, 0x04, 0x80, 0x00, 0x00, 0x04 };
    ASSERT_EQ(staging.Add(events, u"Hi"), Result::Added);
    ASSERT_EQ(staging.Add(events, u""), Result::Added);

    // Record: name length, UTF-16LE name, events; table: offset, length.
    const std::vector<uint8_t> expectedData = [&] {
        std::vector<uint8_t> d { 2, 'H', 0, 'i', 0 };
        d.insert(d.end(), events.begin(), events.end());
        d.push_back(0);
        d.insert(d.end(), events.begin(), events.end());
        return d;
    }();
    EXPECT_EQ(std::vector<uint8_t>(staging.Data().begin(), staging.Data().end()), expectedData);
    // Record one is 1 + 4 + 8 = 13 bytes at offset 0, and record two is 1 + 0 + 8 = 9 bytes at
    // offset 13.
    EXPECT_EQ(std::vector<uint8_t>(staging.AddressTable().begin(), staging.AddressTable().end()),
        (std::vector<uint8_t> { 0, 0, 13, 0, 13, 0, 9, 0 }));

    // In the uploaded area offsets count from the start of the area.
    const std::vector<uint8_t> area = staging.BuildArea();
    ASSERT_EQ(area.size(), 8 + expectedData.size());
    // Two 4-byte entries make an 8-byte table, so offsets 0 and 13 become 8 and 21.
    EXPECT_EQ(std::vector<uint8_t>(area.begin(), area.begin() + 8), (std::vector<uint8_t> { 8, 0, 13, 0, 21, 0, 9, 0 }));
    EXPECT_EQ(area[8], 2);
}

TEST(MacroStaging, NamesAreCutToThirtyCharacters)
{
    MacroStaging staging;
    const std::u16string longName(40, u'x');
    ASSERT_EQ(staging.Add(std::vector<uint8_t> { 1, 2, 3, 4 }, longName), Result::Added);
    EXPECT_EQ(staging.Data()[0], 30);
    // That is 30 two-byte characters after the length byte, followed by the 4 events.
    EXPECT_EQ(staging.Size(), 1 + 60 + 4);
}

TEST(MacroStaging, AreaAndCountLimits)
{
    MacroStaging staging;
    // An empty event list is refused.
    EXPECT_EQ(staging.Add({}, u"x"), Result::BadArguments);

    // One macro filling the area exactly: 4 (table) + 1 + events = 4096.
    const std::vector<uint8_t> exact(4096 - 5, 0x11);
    ASSERT_EQ(staging.Add(exact, u""), Result::Added);
    EXPECT_EQ(staging.BuildArea().size(), 4096u);
    staging.Clear();
    // One byte more than the exact fit, 4 + 1 + 4092 = 4097, is refused.
    const std::vector<uint8_t> oneTooMany(4096 - 4, 0x11);
    EXPECT_EQ(staging.Add(oneTooMany, u""), Result::Full);
    EXPECT_EQ(staging.Count(), 0);
    EXPECT_EQ(staging.Size(), 0);

    // The table has room for 100 macros, however small they are.
    const std::vector<uint8_t> tiny { 0, 0, 0, 4 };
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(staging.Add(tiny, u""), Result::Added) << i;
    EXPECT_EQ(staging.Add(tiny, u""), Result::Full);
    EXPECT_EQ(staging.Count(), 100);
    staging.Clear();
    EXPECT_TRUE(staging.BuildArea().empty());
}

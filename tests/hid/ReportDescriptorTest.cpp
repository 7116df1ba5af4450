/*
 * Tests ParseReportDescriptor against descriptor fixtures loaded by name and against hand-built
 * byte strings. The table test compares each top-level collection's usage page, usage and input,
 * output and feature report lengths with expected values, in collection order. The malformed table
 * checks that parsing flags the input yet keeps the collections found before the fault. Two single
 * tests cover clamping of huge lengths and the empty descriptor.
 */
#include "platform/hid/ReportDescriptor.h"

#include "tests/hid/DescriptorFixture.h"

#include <gtest/gtest.h>

using namespace Platform::Hid;

namespace {

// Expected values of one top-level collection; the three lengths count the report id byte too, as
// the boot_keyboard case notes.
struct Expected {
    uint16_t usagePage;
    uint16_t usage;
    uint32_t input;
    uint32_t output;
    uint32_t feature;
};

// A fixture name, whether its descriptor declares report ids, and its collections in the order the
// parser must return them.
struct DescriptorCase {
    const char* fixture;
    bool usesReportIds;
    std::vector<Expected> collections;
};

// Lets gtest print a case by its fixture name instead of dumping the struct's bytes.
void PrintTo(const DescriptorCase& c, std::ostream* out) { *out << c.fixture; }

class ReportDescriptorTable : public testing::TestWithParam<DescriptorCase> {};

} // namespace

TEST_P(ReportDescriptorTable, GivesTheCapabilitiesWindowsWouldGive)
{
    const DescriptorCase& c = GetParam();
    const std::vector<uint8_t> bytes = LoadDescriptor(c.fixture);
    const ReportDescriptorSummary summary = ParseReportDescriptor(bytes);

    EXPECT_FALSE(summary.malformed);
    EXPECT_EQ(summary.usesReportIds, c.usesReportIds);
    // ASSERT stops the test on a count mismatch, so the loop below never indexes past
    // summary.collections.
    ASSERT_EQ(summary.collections.size(), c.collections.size());
    for (size_t i = 0; i < c.collections.size(); ++i) {
        // Collections are numbered from 1 in failure messages.
        SCOPED_TRACE("collection " + std::to_string(i + 1));
        const TopLevelCollection& got = summary.collections[i];
        const Expected& want = c.collections[i];
        EXPECT_EQ(got.usagePage, want.usagePage);
        EXPECT_EQ(got.usage, want.usage);
        EXPECT_EQ(got.inputReportLength, want.input);
        EXPECT_EQ(got.outputReportLength, want.output);
        EXPECT_EQ(got.featureReportLength, want.feature);
    }
}

// The name generator uses the fixture name, so every fixture in the table must be unique and a
// valid test name.
INSTANTIATE_TEST_SUITE_P(Fixtures, ReportDescriptorTable,
    testing::Values(
        DescriptorCase { "vendor_feature_520", true, { { 0xFF00, 0x01, 0, 0, 520 } } },
        DescriptorCase { "in_out_20", true, { { 0xFF02, 0x02, 20, 20, 0 } } },
        DescriptorCase { "several_report_ids", true, { { 0xFF00, 0x01, 32, 17, 64 } } },
        DescriptorCase { "boot_loader_data", true, { { 0xFF00, 0x01, 0, 0, 2050 } } },
        DescriptorCase { "boot_loader_command", true, { { 0xFF00, 0x01, 0, 0, 6 } } },
        // Without report ids the id byte (0) still counts.
        DescriptorCase { "boot_keyboard", false, { { 0x0001, 0x06, 9, 2, 0 } } },
        DescriptorCase { "composite_keyboard", true,
            { { 0x0001, 0x06, 9, 2, 0 }, { 0x000C, 0x01, 3, 0, 0 }, { 0x0001, 0x80, 2, 0, 0 },
                { 0xFF00, 0x01, 0, 0, 520 } } },
        DescriptorCase { "item_quirks", false, { { 0xFF02, 0x01, 9, 3, 2 }, { 0xFF03, 0x05, 2, 0, 0 } } }),
    [](const testing::TestParamInfo<DescriptorCase>& info) { return std::string(info.param.fixture); });

TEST(ReportDescriptor, KeepsTheInputReportIdsOfEachCollection)
{
    const ReportDescriptorSummary composite = ParseReportDescriptor(LoadDescriptor("composite_keyboard"));
    ASSERT_EQ(composite.collections.size(), 4u);
    EXPECT_EQ(composite.collections[0].inputReportIds, std::vector<uint8_t> { 1 });
    EXPECT_EQ(composite.collections[1].inputReportIds, std::vector<uint8_t> { 2 });
    // The fourth collection has only a feature report, so it lists no input report ids.
    EXPECT_TRUE(composite.collections[3].inputReportIds.empty());

    const ReportDescriptorSummary boot = ParseReportDescriptor(LoadDescriptor("boot_keyboard"));
    ASSERT_EQ(boot.collections.size(), 1u);
    // Without report ids the single input report is recorded under id 0.
    EXPECT_EQ(boot.collections[0].inputReportIds, std::vector<uint8_t> { 0 });
}

namespace {

// A raw byte string, how many collections must survive parsing, and the feature length expected of
// the first one when any survives.
struct MalformedCase {
    const char* name;
    std::vector<uint8_t> bytes;
    size_t collections;
    uint32_t featureOfFirst;
};

void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

class MalformedDescriptor : public testing::TestWithParam<MalformedCase> {};

} // namespace

TEST_P(MalformedDescriptor, IsFlaggedAndKeepsWhatCameBefore)
{
    const MalformedCase& c = GetParam();
    const ReportDescriptorSummary summary = ParseReportDescriptor(c.bytes);
    EXPECT_TRUE(summary.malformed);
    ASSERT_EQ(summary.collections.size(), c.collections);
    // featureOfFirst is only checked when a collection survives.
    if (c.collections > 0) {
        EXPECT_EQ(summary.collections[0].featureReportLength, c.featureOfFirst);
    }
}

// Two cases expect a non-zero feature length for the first collection, so lengths added before the
// fault must be kept, not discarded with the error.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedDescriptor,
    testing::Values(
        // Cut inside the 2-byte Report Count: the feature item never comes.
        MalformedCase { "truncated_short_item", { 0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08, 0x96, 0x07 },
            1, 0 },
        MalformedCase { "truncated_long_item",
            { 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x01, 0xB1, 0x02, 0xC0, 0xFE, 0x10, 0x00, 0x01 }, 1, 2 },
        MalformedCase { "long_item_header_only", { 0xFE, 0x01 }, 0, 0 },
        MalformedCase { "end_without_collection", { 0xC0, 0x09, 0x01, 0xA1, 0x01, 0xC0 }, 1, 0 },
        MalformedCase { "collection_left_open", { 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x04, 0xB1, 0x02 }, 1,
            5 },
        MalformedCase { "pop_without_push", { 0xB4, 0x09, 0x01, 0xA1, 0x01, 0xC0 }, 1, 0 },
        MalformedCase { "push_left_open", { 0xA4, 0x09, 0x01, 0xA1, 0x01, 0xC0 }, 1, 0 },
        // Windows gives reports outside every collection to no interface.
        MalformedCase { "report_outside_collections", { 0x75, 0x08, 0x95, 0x04, 0xB1, 0x02 }, 0, 0 },
        MalformedCase { "report_id_zero", { 0x09, 0x01, 0xA1, 0x01, 0x85, 0x00, 0xC0 }, 1, 0 }),
    [](const testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

TEST(ReportDescriptor, HugeReportsAreCutToWhatACapabilityHolds)
{
    // Report Size 0xFFFFFFFF times Report Count 0xFFFFFFFF, twice for the same id.
    const std::vector<uint8_t> bytes { 0x09, 0x01, 0xA1, 0x01, 0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0x97, 0xFF, 0xFF, 0xFF,
        0xFF, 0xB1, 0x02, 0xB1, 0x02, 0xC0 };
    const ReportDescriptorSummary summary = ParseReportDescriptor(bytes);
    ASSERT_EQ(summary.collections.size(), 1u);
    // The product overflows 32 bits and the same id adds twice, yet the length must end at 0xFFFF
    // rather than wrapping.
    EXPECT_EQ(summary.collections[0].featureReportLength, 0xFFFFu);
}

TEST(ReportDescriptor, EmptyDescriptorHasNoCollections)
{
    // No items means no collections and no fault, so an empty descriptor is not malformed.
    const ReportDescriptorSummary summary = ParseReportDescriptor({});
    EXPECT_TRUE(summary.collections.empty());
    EXPECT_FALSE(summary.malformed);
}

/*
 * Checks the light mode catalogue against fixed numbers. It covers which control id gives which
 * mode number for each device type, which mode numbers exist, and that every entry has English
 * text, an icon and a control inside the shared control range. It also checks which types have a
 * custom mode and how a stored mode string is parsed. The parameterised suite runs each
 * ControlCase row through LightModeOfControl.
 */
#include "vantordriver/lighting/LightModeCatalog.h"

#include "vantordriver/shell/Texts.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct ControlCase {
    int deviceType;
    int controlId;
    // Empty when the control does not belong to the device type's family.
    std::optional<int> mode;
};

class LightModeOfControlTest : public ::testing::TestWithParam<ControlCase> {};

TEST_P(LightModeOfControlTest, GivesTheFamilysModeNumber)
{
    const ControlCase& c = GetParam();
    EXPECT_EQ(LightModeOfControl(c.deviceType, c.controlId), c.mode);
}

INSTANTIATE_TEST_SUITE_P(Families, LightModeOfControlTest,
    ::testing::Values(ControlCase { 101, 56, 1 }, ControlCase { 103, 71, 16 }, ControlCase { 102, 72, 1 },
        ControlCase { 102, 81, 10 }, ControlCase { 201, 82, 1 }, ControlCase { 206, 99, 18 },
        ControlCase { 301, 101, 1 }, ControlCase { 301, 113, 13 }, ControlCase { 301, 114, 15 },
        ControlCase { 301, 116, 17 },
        // A button of another family's range is not this family's.
        ControlCase { 101, 72, std::nullopt }, ControlCase { 301, 99, std::nullopt },
        ControlCase { 0, 56, std::nullopt }));

TEST(LightModeCatalogTest, TheH70HasNoModeFourteen)
{
    // Type 301 goes from control 113 as mode 13 straight to control 114 as mode 15, so mode 14 has
    // no entry, and neither has mode 0.
    EXPECT_EQ(FindLightMode(301, 14), nullptr);
    ASSERT_NE(FindLightMode(301, 15), nullptr);
    EXPECT_EQ(FindLightMode(301, 15)->controlId, 114);
    EXPECT_EQ(FindLightMode(301, 0), nullptr);
}

TEST(LightModeCatalogTest, EveryButtonHasAnEnglishNameAndAnIconInItsRange)
{
    // English is selected first so the expected names compare as written.
    SetUiLanguage(kLanguageEnglish);
    for (int type : { 101, 102, 103, 201, 206, 301 }) {
        ASSERT_FALSE(LightModesOf(type).empty()) << type;
        for (const LightModeEntry& entry : LightModesOf(type)) {
            EXPECT_FALSE(GetText(entry.textId).empty()) << type << " mode " << entry.mode;
            EXPECT_TRUE(entry.icon.starts_with("icon//icon_light_")) << type << " mode " << entry.mode;
            EXPECT_GE(entry.controlId, kFirstLightModeControl);
            EXPECT_LE(entry.controlId, kLastLightModeControl);
        }
    }
    EXPECT_EQ(GetText(FindLightMode(301, 15)->textId), "Rotating windmill");
    EXPECT_EQ(GetText(FindLightMode(102, 10)->textId), "Turn Off");
    EXPECT_EQ(GetText(FindLightMode(201, 18)->textId), "Speed");
}

TEST(LightModeCatalogTest, CustomModesAndStoredValues)
{
    EXPECT_EQ(CustomLightModeOf(101), 128);
    EXPECT_EQ(CustomLightModeOf(103), 128);
    EXPECT_EQ(CustomLightModeOf(201), 19);
    EXPECT_EQ(CustomLightModeOf(206), 19);
    // Types 102 and 301 offer no custom mode.
    EXPECT_EQ(CustomLightModeOf(102), std::nullopt);
    EXPECT_EQ(CustomLightModeOf(301), std::nullopt);

    EXPECT_EQ(ParseStoredLightMode("15"), 15);
    EXPECT_EQ(ParseStoredLightMode("11"), 11);
    // Text that is not a number reads as mode 0, and so does the empty string.
    EXPECT_EQ(ParseStoredLightMode("bright"), 0);
    EXPECT_EQ(ParseStoredLightMode(""), 0);
}

} // namespace

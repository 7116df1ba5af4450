/*
 * Tests the INI-style settings file. WriteSettings writes the firmware path and the device values,
 * ReadSettings reads them back, and a rewrite keeps the lines, comments and sections it does not
 * own. The tests also cover defaults for missing or bad values, ReadSettingsOr's choice between a
 * file and the caller's settings, and the checks on typed hex fields.
 */
#include "flashdesk/FlashdeskSettings.h"
#include "flashdesk/SettingsInput.h"
#include "platform/core/Files.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace Flashdesk;

TEST(SettingsFileTest, RoundTripKeepsWhatElseTheFileHolds)
{
    TestSupport::TempDir dir;
    // The tool folder does not exist yet, and the write is still expected to succeed.
    const std::string path = dir / "tool/config.ini";
    FlashdeskSettings settings;
    settings.firmwarePath = "/home/me/fw/QT70 v2.hex";
    settings.vendorId = 0x258A;
    settings.productId = 0x010C;
    settings.serialNumber = 0x00AB;
    settings.serialNumberIncrease = false;
    settings.orientation = 3;
    ASSERT_TRUE(WriteSettings(path, settings));
    // Ids and the serial number are written as four upper-case hex digits, and the flag as 0 or 1.
    EXPECT_EQ(Platform::ReadWholeFile(path), "[Firmware]\nPath=/home/me/fw/QT70 v2.hex\n[Device]\nVID=258A\nPID=010C\n"
                                             "Serial number=00AB\nserial number Increase=0\nsensor direct=3\n");

    const FlashdeskSettings read = ReadSettings(path);
    EXPECT_EQ(read.firmwarePath, settings.firmwarePath);
    EXPECT_EQ(read.vendorId, 0x258A);
    EXPECT_EQ(read.productId, 0x010C);
    EXPECT_EQ(read.serialNumber, 0x00AB);
    EXPECT_FALSE(read.serialNumberIncrease);
    EXPECT_EQ(read.orientation, 3);

    // A file written on Windows: CR LF, other case, spaces, a comment and a key of
    // someone else, all kept on the next write.
    ASSERT_TRUE(Platform::WriteFileAtomically(path, "; tool settings\r\n[device]\r\n vid = 1a2b \r\nOwner=line 3\r\n\r\n[Other]\r\nx=1\r\n"));
    // Section and key names match without regard to case, spaces around keys and values are
    // trimmed, and lower-case hex digits are accepted.
    const FlashdeskSettings windows = ReadSettings(path);
    EXPECT_EQ(windows.vendorId, 0x1A2B);
    EXPECT_EQ(windows.productId, 0xA014) << "missing keys read as their defaults";
    settings.firmwarePath.clear();
    ASSERT_TRUE(WriteSettings(path, settings));
    // CR LF becomes LF. VID is rewritten in place under the existing [device] header, the missing
    // keys follow that section's last key before its blank line, and the missing [Firmware]
    // section goes at the end with an empty Path.
    EXPECT_EQ(Platform::ReadWholeFile(path), "; tool settings\n[device]\nVID=258A\nOwner=line 3\nPID=010C\n"
                                             "Serial number=00AB\nserial number Increase=0\nsensor direct=3\n\n[Other]\nx=1\n"
                                             "[Firmware]\nPath=\n");
}

TEST(SettingsFileTest, MissingOrBadValuesReadAsDefaults)
{
    TestSupport::TempDir dir;
    // With no file at all, every field takes its default.
    const FlashdeskSettings missing = ReadSettings(dir / "none.ini");
    EXPECT_EQ(missing.vendorId, 0x0603);
    EXPECT_EQ(missing.productId, 0xA014);
    EXPECT_EQ(missing.serialNumber, 0x0001);
    EXPECT_TRUE(missing.serialNumberIncrease);
    EXPECT_EQ(missing.orientation, 0);

    const std::string path = dir / "config.ini";
    // An orientation outside 0 to 3 reads as 0. A serial number that is not hex reads as 0, not as
    // the default 1 that a missing key gives.
    ASSERT_TRUE(Platform::WriteFileAtomically(path, "[Device]\nsensor direct=7\nSerial number=zz\n"));
    const FlashdeskSettings bad = ReadSettings(path);
    EXPECT_EQ(bad.orientation, 0) << "only the four orientations are written into a keyboard";
    EXPECT_EQ(bad.serialNumber, 0);
}

TEST(SettingsFileTest, WithoutAFileTheToolKeepsItsOwnSettings)
{
    TestSupport::TempDir dir;
    FlashdeskSettings own;
    own.vendorId = 0x258A;
    own.productId = 0x010C;
    const std::string path = dir / "config.ini";
    // With no file, the caller's settings are returned unchanged.
    EXPECT_EQ(ReadSettingsOr(path, own).vendorId, 0x258A);
    ASSERT_TRUE(Platform::WriteFileAtomically(path, "[Device]\nSerial number=0100\n"));
    const FlashdeskSettings saved = ReadSettingsOr(path, own);
    EXPECT_EQ(saved.serialNumber, 0x0100);
    // Once the file exists, keys it lacks take their defaults rather than the caller's values.
    EXPECT_EQ(saved.vendorId, 0x0603) << "a file without the key reads as the key's default";
}

TEST(SettingsFileTest, HexFieldsTakeOnlyHexDigitsAndNoReservedSerialNumber)
{
    const std::string illegal = "輸入的字符非法，請輸入0～F之間的數字！";
    struct Case {
        std::string typed;
        HexField field;
        std::string kept;
        std::string message;
    };
    // For the serial number field a bad character is removed ("12G4" keeps "124"). For an id field
    // the text is kept as typed ("25 8A") and only the message is given. "0" passes here because
    // this check looks at characters only.
    const std::vector<Case> typing {
        { "0aF9", HexField::SerialNumber, "0aF9", "" },
        { "12G4", HexField::SerialNumber, "124", illegal },
        { "25 8A", HexField::Id, "25 8A", illegal },
        { "0", HexField::SerialNumber, "0", "" },
    };
    for (const Case& c : typing) {
        const HexFieldCheck check = CheckHexCharacters(c.typed, c.field);
        EXPECT_EQ(check.text, c.kept) << c.typed;
        EXPECT_EQ(check.message, c.message) << c.typed;
    }

    const std::string reserved = "輸入數字為非法保留數字，請重新輸入！";
    // Reserved values are recognised in either case, and the field is emptied.
    for (const char* number : { "1234", "aa55", "0000", "FFFF" }) {
        const HexFieldCheck check = CheckSerialNumber(number);
        EXPECT_EQ(check.text, "") << number;
        EXPECT_EQ(check.message, reserved) << number;
    }
    EXPECT_EQ(CheckSerialNumber("1235").text, "1235");
    EXPECT_EQ(CheckSerialNumber("1235").message, "");
}

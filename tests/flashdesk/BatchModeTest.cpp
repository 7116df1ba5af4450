/*
 * Runs the built Flashdesk programs as child processes and checks their console output and exit
 * status. Lines splits the captured stdout or stderr into lines, and Has looks for one exact line,
 * so every expectation matches a whole status line. The cases cover a demo run over emulated boot
 * loaders, the updater copy with Traditional Chinese texts, option and image refusals, a bus with
 * nothing to flash, a second instance, and the HEX to binary conversion.
 */
#include "platform/core/Files.h"
#include "platform/core/SingleInstance.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using TestSupport::RunProcess;

namespace {

// std::getline strips each newline, and a final newline adds no empty last line, so lines.back()
// is the last printed line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// Matches whole lines only, so a status shown with other text around it does not count.
bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class BatchModeTest : public ::testing::Test {
protected:
    TestSupport::IsolatedHome m_home;
};

} // namespace

TEST_F(BatchModeTest, FlashesEveryEmulatedBootLoaderAndSumsUp)
{
    // --demo=3 asks for three emulated boot loaders, so slots 1 to 3 with serials 0001 to 0003 are
    // expected.
    const auto result = RunProcess(FLASHDESK_PROGRAM, { "--batch", "--demo=3", "--lang", "en" });
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    for (const char* line : { "slot  1  serial 0001  Device1 Arrival  TimesLeft:8", "slot  2  serial 0002  Burning...",
             "slot  3  serial 0003  Open device...", "slot  3  serial 0003  Erasing...",
             "slot  2  serial 0002  Successful" })
        EXPECT_TRUE(Has(lines, line)) << line << "\n" << result.out;
    // Exactly one Successful line per boot loader; a repeated or missing success changes the count
    // of 3.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.ends_with("Successful"); }), 3);
    ASSERT_FALSE(lines.empty());
    // The summary is printed last, after every slot has finished.
    EXPECT_EQ(lines.back(), "Success:3  Fail:0");
}

// Run as the updater the configurator's firmware button starts, from its own folder.
TEST_F(BatchModeTest, UpdaterRunsWithStatusTextsInTraditionalChinese)
{
    // Plain --demo with no count gives a single boot loader, so only slot 1 appears and the
    // summary counts one success.
    const auto result = RunProcess(FLASHDESK_FOLDER "firmware/vantor_70_rgb_v1.15_202106", { "--batch", "--demo", "--lang", "zh_TW" });
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    EXPECT_TRUE(Has(lines, "slot  1  serial 0001  設備1到達  剩餘次數:8")) << result.out;
    EXPECT_TRUE(Has(lines, "slot  1  serial 0001  燒寫成功")) << result.out;
    EXPECT_EQ(lines.back(), "成功臺數：1  失敗臺數：0");
}

TEST_F(BatchModeTest, RefusalsAndTheirExitStatus)
{
    struct Case {
        const char* name;
        const char* program;
        std::vector<std::string> arguments;
        int exitStatus;
        std::string error;
    };
    // Option errors exit with 2 and image errors with 1; the expected text is only the first line
    // of stderr.
    const std::vector<Case> cases {
        { "unknown option", FLASHDESK_PROGRAM, { "--bogus" }, 2, "Flashdesk: unknown option '--bogus'" },
        { "demo count", FLASHDESK_PROGRAM, { "--demo=17" }, 2, "Flashdesk: --demo takes a number of boot loaders from 1 to 16, not '17'" },
        { "language", FLASHDESK_PROGRAM, { "--lang", "fr" }, 2, "Flashdesk: --lang takes en, zh_CN or zh_TW, not 'fr'" },
        { "program without image", FLASHDESK_WITHOUT_IMAGE, { "--batch", "--demo" }, 1,
            "Error: this program carries no firmware image; give one with --hex FILE" },
        { "bad HEX file", FLASHDESK_PROGRAM, { "--batch", "--demo", "--hex", "/no/such.hex" }, 1, "Error: /no/such.hex不存在！" },
        { "sample image on real devices", FLASHDESK_PROGRAM, { "--batch" }, 1,
            "Error: the built-in image is a sample for emulated boot loaders (--demo) and is never written into a real "
            "keyboard; give a firmware file with --hex FILE" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = RunProcess(c.program, c.arguments);
        EXPECT_EQ(result.exitStatus, c.exitStatus);
        ASSERT_FALSE(Lines(result.err).empty());
        EXPECT_EQ(Lines(result.err).front(), c.error);
        // A refused run prints nothing on stdout.
        EXPECT_TRUE(result.out.empty()) << result.out;
    }
}

TEST_F(BatchModeTest, NothingToFlashIsAFailure)
{
    TestSupport::ScopedEnv demo("VANTOR_DEMO", "101"); // an emulated keyboard, no boot loader
    const auto result = RunProcess(FLASHDESK_PROGRAM, { "--batch", "--lang", "en" });
    // With no boot loader present the run fails with status 1 and one line on stderr, and nothing
    // else is written there.
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "No device\n");
}

TEST_F(BatchModeTest, SecondInstanceIsRefused)
{
    // The test process holds the single-instance lock under the name the child tries to take, so
    // the child finds it taken.
    Platform::SingleInstance running("RunOnlyOneFlashdesks");
    ASSERT_TRUE(running.Acquire());
    const auto result = RunProcess(FLASHDESK_PROGRAM, { "--batch", "--demo" });
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "Warning: Tool has already run\n");
}

TEST_F(BatchModeTest, HexToBinConvertsWithoutADisplay)
{
    TestSupport::TempDir dir;
    // DISPLAY is emptied for the child, so the conversion has to succeed without a display.
    TestSupport::ScopedEnv noDisplay("DISPLAY", "");
    const std::string bin = dir / "sample.bin";
    const auto result = RunProcess(FLASHDESK_PROGRAM, { "--hex2bin", FLASHDESK_SAMPLE_HEX, bin });
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    const auto image = Platform::ReadWholeFile(bin);
    ASSERT_TRUE(image);
    // 12 * 1024 + 300 is 12588 bytes; the text at offset 0x100 shows the binary holds the sample
    // image's bytes at their place.
    EXPECT_EQ(image->size(), 12 * 1024 + 300u);
    EXPECT_EQ(image->substr(0x100, 19), "VANTOR SAMPLE IMAGE");

    const auto missing = RunProcess(FLASHDESK_PROGRAM, { "--hex2bin", dir / "none.hex", dir / "none.bin" });
    EXPECT_EQ(missing.exitStatus, 1);
    EXPECT_EQ(missing.err, "Error: " + (dir / "none.hex") + "不存在！\n");
    // A failed conversion leaves no output file behind.
    EXPECT_FALSE(Platform::PathExists(dir / "none.bin"));
}

/*
 * Tests the process-wide debug log: which levels leave it off or send it to stderr, and how line
 * and hex-dump records look when it writes to a file. Every test uses the singleton, so the
 * fixture's destructor resets it and no state leaks into the next test. RecordsOf creates the
 * desktop folder in an isolated home before configuring level 8, which then picks the file sink.
 * It runs the body, reads the file back and splits it into records at each carriage return.
 */
#include "hidbridge/DebugLog.h"

#include "platform/core/Files.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class DebugLogTest : public ::testing::Test {
protected:
    // Resetting returns the singleton to its unconfigured state, which the first test relies on
    // when it expects IsOn to be false.
    ~DebugLogTest() override { DebugLog::Instance().Reset(); }

    // Switches the log to the file sink in a private desktop folder and returns the
    // records written by body, without their time stamps.
    template <typename Body> std::vector<std::string> RecordsOf(Body body)
    {
        // Without this folder, Configure(8) falls back to stderr, as
        // MissingDesktopFallsBackToStderr shows.
        Platform::MakeDirectoryPath(m_home.Dir() / "Desktop");
        DebugLog& log = DebugLog::Instance();
        EXPECT_EQ(log.Configure(8), 8);
        EXPECT_EQ(log.CurrentSink(), DebugLog::Sink::File);
        body(log);
        const std::string content = Platform::ReadWholeFile(log.FilePath()).value_or("");
        std::vector<std::string> records;
        size_t start = 0;
        while ((start = content.find('\r', start)) != std::string::npos) {
            // The next '\r' ends this record; when none is left, npos is passed as the length, so
            // substr takes everything to the end of the file.
            const size_t end = content.find('\r', start + 1);
            // "\rMM:SS.mmm   " precedes each record.
            records.push_back(content.substr(start + 13, end == std::string::npos ? end : end - start - 13));
            // Searching again from one past this '\r' finds the start of the next record.
            start = start + 1;
        }
        return records;
    }

    TestSupport::IsolatedHome m_home;
};

} // namespace

TEST_F(DebugLogTest, OffUntilConfiguredAndUnknownLevelsChangeNothing)
{
    DebugLog& log = DebugLog::Instance();
    EXPECT_FALSE(log.IsOn());
    // Configure returns the requested level even when, as with 3, the log stays off.
    EXPECT_EQ(log.Configure(3), 3);
    EXPECT_FALSE(log.IsOn());
    EXPECT_EQ(log.Configure(7), 7);
    EXPECT_EQ(log.CurrentSink(), DebugLog::Sink::Stderr);
}

TEST_F(DebugLogTest, FileRecordsAndDumpLayout)
{
    const auto records = RecordsOf([](DebugLog& log) {
        log.Line("SetLED Start: mode=%d", 3);
        const uint8_t bytes[] = { 0x01, 0x02, 0x03, 0x04, 0x05 };
        // All five bytes are dumped, two per record, so the prefix is repeated on three records.
        log.Dump("Cfg(Load):", bytes, 2);
        // With a null prefix, groups of two are separated by an extra space, four bytes to a
        // record.
        log.DumpGrouped(nullptr, bytes, 4, 2);
    });
    ASSERT_EQ(records.size(), 7u);
    // The first record is the log's own InitDebug line, so only its prefix is checked.
    EXPECT_EQ(records[0].rfind("InitDebug  ", 0), 0u);
    EXPECT_EQ(records[1], "SetLED Start: mode=3");
    EXPECT_EQ(records[2], "Cfg(Load): 01 02 ");
    EXPECT_EQ(records[3], "Cfg(Load): 03 04 ");
    EXPECT_EQ(records[4], "Cfg(Load): 05 ");
    EXPECT_EQ(records[5], "01 02  03 04  ");
    EXPECT_EQ(records[6], "05 ");
}

TEST_F(DebugLogTest, DumpThatFillsItsLastLineEndsWithAnEmptyOne)
{
    const auto records = RecordsOf([](DebugLog& log) {
        const uint8_t bytes[] = { 0x01, 0x02, 0x03, 0x04 };
        // Four bytes fill one record exactly, and two per record fill the second record, so an
        // empty record follows each of these dumps.
        log.Dump("Addr:", bytes, 4);
        log.Dump("Addr:", bytes, 2);
        log.Line("next");
    });
    // records.at(0) accepts whatever InitDebug wrote.
    EXPECT_EQ(records, (std::vector<std::string> { records.at(0), "Addr: 01 02 03 04 ", "", "Addr: 01 02 ", "Addr: 03 04 ",
                           "", "next" }));
}

TEST_F(DebugLogTest, MissingDesktopFallsBackToStderr)
{
    DebugLog& log = DebugLog::Instance();
    EXPECT_EQ(log.Configure(8), 8);
    EXPECT_EQ(log.CurrentSink(), DebugLog::Sink::Stderr) << "no desktop folder, so no log file";
}

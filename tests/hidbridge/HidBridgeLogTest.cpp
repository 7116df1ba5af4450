// What the library logs through its exports. Logging, once switched on, stays on for
// the process, so these tests run in a program of their own.
#include "tests/hidbridge/EmulatedH70.h"
#include "tests/hidbridge/HidBridgeFixture.h"

#include "platform/core/Files.h"
#include "tests/support/TempDir.h"

namespace {

class HidBridgeLog : public ::testing::TestWithParam<H70Family> {
protected:
    HidBridgeLog()
    {
        Platform::MakeDirectoryPath(m_home.Dir() / "Desktop");
        SetDebug(HidBridgeLimits::kDebugToFile);
    }

    std::string LogText() const { return Platform::ReadWholeFile(m_home.Dir() / "Desktop/QFLog.txt").value_or(""); }

    TestSupport::IsolatedHome m_home;
    EmulatedH70 m_keyboard { GetParam() };
    HidBridgeRig m_rig;
};

} // namespace

TEST_P(HidBridgeLog, MusicWithoutDataLogsTheFamilysParameterLine)
{
    ASSERT_NE(m_rig.Open(), nullptr);
    const uint8_t frame[4] {};
    EXPECT_EQ(SendMusicData(m_rig.dev, nullptr, 4), 0);
    EXPECT_EQ(SendMusicData(m_rig.dev, frame, 0), 0);
    EXPECT_EQ(SendMusicData(m_rig.dev, frame, -3), 0);
    // The family's parameter line, once for each call.
    const std::string line = GetParam() == H70Family::V5ud ? "   CDrvV5UD::AccessData Param err\r"
                                                           : "   CDrv3632::AccessData param err, m_hDev=";
    const std::string text = LogText() + "\r";
    size_t lines = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++lines;
    EXPECT_EQ(lines, 3u) << text;
}

INSTANTIATE_TEST_SUITE_P(Families, HidBridgeLog, ::testing::Values(H70Family::V5ud, H70Family::Family3632),
    [](const ::testing::TestParamInfo<H70Family>& info) { return info.param == H70Family::V5ud ? "V5UD" : "Family3632"; });

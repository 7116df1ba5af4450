// The Flashdesk window as a person uses it: the real program on the virtual X server,
// emulated boot loaders, clicks and keys through XTest, what the window shows read
// from its widget report, and screenshots for a person to look at.
#include "tests/support/Artifacts.h"
#include "tests/flashdesk/window/FlashdeskUnderTest.h"
#include "tests/flashdesk/window/XDesktop.h"

#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <sstream>

using TestSupport::ArtifactPath;

namespace {

std::string FileText(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

int Number(const ShownWindow& shown, const std::string& name) { return std::atoi(TextOf(shown, name).c_str()); }

std::string Cell(int slot, const char* part) { return "cell" + std::to_string(slot) + "." + part; }

constexpr auto kDialogWait = std::chrono::seconds(5);
constexpr const char* kReservedMessage = "輸入數字為非法保留數字，請重新輸入！";
constexpr const char* kCharacterMessage = "輸入的字符非法，請輸入0～F之間的數字！";

class FlashdeskWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_desktop.IsOpen())
            GTEST_SKIP() << "no X display (run under xvfb-run)";
    }

    void Click(const ShownWindow& shown, const std::string& name)
    {
        const auto widget = shown.find(name);
        ASSERT_NE(widget, shown.end()) << name << " is not shown";
        m_desktop.Click(widget->second.CentreX(), widget->second.CentreY());
    }

    // Opens the settings dialog; what the windows show then.
    ShownWindow OpenSettings(FlashdeskUnderTest& tool, const ShownWindow& shown)
    {
        Click(shown, "settings-button");
        return tool.WaitUntil([](const ShownWindow& s) { return s.contains("settings.serial"); });
    }

    // Selects the serial number field's text and types over it.
    void TypeSerialNumber(const ShownWindow& shown, const std::string& text)
    {
        Click(shown, "settings.serial");
        m_desktop.Press("a", true);
        m_desktop.Type(text);
    }

    // The message box shows the text and goes with Return; what is shown after it.
    ShownWindow AnswerMessage(FlashdeskUnderTest& tool, const std::string& text)
    {
        ShownWindow shown = tool.WaitUntil([](const ShownWindow& s) { return s.contains("message"); }, kDialogWait);
        EXPECT_EQ(TextOf(shown, "message"), text);
        m_desktop.Press("Return");
        return tool.WaitUntil([](const ShownWindow& s) { return !s.contains("message"); }, kDialogWait);
    }

    static ShownWindow Closed(FlashdeskUnderTest& tool, const char* window)
    {
        return tool.WaitUntil([&](const ShownWindow& s) { return !s.contains(window); }, kDialogWait);
    }

    void Screenshot(const ShownWindow& shown, const std::string& window, const std::string& file)
    {
        const ShownWidget& area = shown.at(window);
        EXPECT_TRUE(m_desktop.Screenshot(area.x, area.y, area.width, area.height, ArtifactPath(file))) << file;
    }

    TestSupport::IsolatedHome m_home;
    TestSupport::TempDir m_folder;
    XDesktop m_desktop;
};

TEST_F(FlashdeskWindowTest, StartFlashesFourBootLoadersAndALaterOneStartsByItself)
{
    FlashdeskUnderTest tool(m_folder, { "--demo=4", "--lang", "en" });
    ASSERT_TRUE(tool.Started());
    ShownWindow shown = tool.Shown();
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_EQ(TextOf(shown, Cell(slot, "label")), "Device" + std::to_string(slot) + " Arrival");
        EXPECT_EQ(TextOf(shown, Cell(slot, "remaining")), "TimesLeft:8");
    }
    EXPECT_EQ(TextOf(shown, Cell(5, "label")), "No device");
    EXPECT_EQ(TextOf(shown, "status"), "Waitting...");
    Click(shown, "start");

    shown = tool.WaitUntil([](const ShownWindow& s) { return TextOf(s, Cell(1, "status")) == "Erasing..."; });
    EXPECT_EQ(TextOf(shown, Cell(4, "status")), "Erasing...") << "all four run side by side";
    EXPECT_EQ(TextOf(shown, "status"), "Burning...");
    shown = tool.WaitUntil([](const ShownWindow& s) { return Number(s, Cell(2, "progress")) > 0; });
    EXPECT_GT(Number(shown, Cell(2, "progress")), 0) << "the write shows its progress";

    shown = tool.WaitUntil([](const ShownWindow& s) { return Number(s, "success") == 4; });
    EXPECT_EQ(TextOf(shown, "success"), "4");
    EXPECT_EQ(TextOf(shown, "fail"), "0");
    EXPECT_EQ(TextOf(shown, "status"), "PASS");
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_EQ(TextOf(shown, Cell(slot, "status")), "Successful") << slot;
        EXPECT_EQ(TextOf(shown, Cell(slot, "serial")), "SN:" + std::to_string(slot) + "H") << slot;
    }

    // The flashed boot loaders restarted into their firmware and left the bus; a new
    // one takes the first free cell and the automatic start flashes it. Slot 1 moved
    // on by the four boot loaders found with it.
    shown = tool.WaitUntil([](const ShownWindow& s) { return TextOf(s, Cell(4, "label")) == "No device"; });
    tool.Signal(SIGUSR1);
    shown = tool.WaitUntil([](const ShownWindow& s) { return TextOf(s, Cell(1, "label")) == "Device1 Arrival"; });
    EXPECT_EQ(TextOf(shown, Cell(1, "label")), "Device1 Arrival");
    shown = tool.WaitUntil([](const ShownWindow& s) { return Number(s, "success") == 5; });
    EXPECT_EQ(TextOf(shown, "success"), "5");
    EXPECT_EQ(TextOf(shown, Cell(1, "serial")), "SN:5H");

    // The language changes at run time, the counts stay.
    Click(shown, "lang.zh_CN");
    shown = tool.WaitUntil([](const ShownWindow& s) { return TextOf(s, "start") == "全部开始"; }, kDialogWait);
    EXPECT_EQ(TextOf(shown, "start"), "全部开始");
    EXPECT_EQ(TextOf(shown, "success.caption"), "成功台数：");
    EXPECT_EQ(TextOf(shown, Cell(1, "status")), "烧写成功");
    EXPECT_EQ(TextOf(shown, "success"), "5");

    // The window takes the size of its new texts before the click lands.
    const int width = shown.at("flashdesk").width;
    shown = tool.WaitUntil([&](const ShownWindow& s) { return s.contains("flashdesk") && s.at("flashdesk").width != width; },
        std::chrono::seconds(2));
    Click(shown, "exit");
    EXPECT_EQ(tool.WaitForExit(), 0);
}

TEST_F(FlashdeskWindowTest, FailingBootLoaderShowsItsFailureAndTheFailureCount)
{
    FlashdeskUnderTest tool(m_folder, { "--lang", "zh_TW" }, { "VANTOR_DEMO=1020,1020-erase-refused" });
    ASSERT_TRUE(tool.Started());
    ShownWindow shown = tool.Shown();
    Click(shown, "start");
    // The refused erase ends its run at once, while the other one still erases.
    shown = tool.WaitUntil([](const ShownWindow& s) { return Number(s, "fail") == 1; });
    EXPECT_EQ(TextOf(shown, Cell(2, "status")), "擦除失敗");
    EXPECT_EQ(TextOf(shown, "fail"), "1");
    shown = tool.WaitUntil([](const ShownWindow& s) { return Number(s, "success") == 1; });
    EXPECT_EQ(TextOf(shown, Cell(1, "status")), "燒寫成功");
    EXPECT_EQ(TextOf(shown, Cell(2, "status")), "擦除失敗");
    EXPECT_EQ(TextOf(shown, Cell(2, "serial")), "") << "no number was written";
    EXPECT_EQ(TextOf(shown, "fail"), "1") << "the failed chip is not tried again by itself";
}

TEST_F(FlashdeskWindowTest, SettingsRefuseReservedNumbersAndKeepWhatWasSaved)
{
    const std::string configFile = m_folder / "config.ini";
    {
        FlashdeskUnderTest tool(m_folder, { "--demo=1", "--lang", "en" });
        ASSERT_TRUE(tool.Started());
        ShownWindow shown = OpenSettings(tool, tool.Shown());
        EXPECT_EQ(TextOf(shown, "settings.serial"), "0001");
        EXPECT_EQ(TextOf(shown, "settings.vid"), "258A") << "the ids of the image's keyboard";
        Screenshot(shown, "settings", "flashdesk_settings_en.png");

        // A reserved number: the message, the field emptied.
        TypeSerialNumber(shown, "1234");
        m_desktop.Press("Tab");
        shown = AnswerMessage(tool, kReservedMessage);
        EXPECT_EQ(TextOf(shown, "settings.serial"), "");

        // A character that is no hexadecimal digit: the message, the character removed.
        Click(shown, "settings.serial");
        m_desktop.Type("1G");
        shown = AnswerMessage(tool, kCharacterMessage);
        EXPECT_EQ(TextOf(shown, "settings.serial"), "1");

        // Cancel changes nothing; Ok after a refused number keeps the old one.
        Click(shown, "settings.cancel");
        shown = Closed(tool, "settings");
        EXPECT_FALSE(std::filesystem::exists(configFile)) << FileText(configFile);
        shown = OpenSettings(tool, shown);
        TypeSerialNumber(shown, "FFFF");
        Click(shown, "settings.ok");
        shown = AnswerMessage(tool, kReservedMessage);
        Click(shown, "settings.ok");
        shown = Closed(tool, "settings");
        EXPECT_NE(FileText(configFile).find("Serial number=0001"), std::string::npos) << FileText(configFile);

        // A good number is saved.
        shown = OpenSettings(tool, shown);
        TypeSerialNumber(shown, "0100");
        Click(shown, "settings.ok");
        shown = Closed(tool, "settings");
        EXPECT_NE(FileText(configFile).find("Serial number=0100"), std::string::npos) << FileText(configFile);
        Click(shown, "exit");
        EXPECT_EQ(tool.WaitForExit(), 0);
    }

    // After a restart the dialog shows it, and the slots number from it.
    FlashdeskUnderTest tool(m_folder, { "--demo=1", "--lang", "en" });
    ASSERT_TRUE(tool.Started());
    ShownWindow shown = OpenSettings(tool, tool.Shown());
    EXPECT_EQ(TextOf(shown, "settings.serial"), "0100");
    Click(shown, "settings.serialtab");
    shown = tool.WaitUntil([](const ShownWindow& s) { return s.contains("settings.slot16"); }, kDialogWait);
    EXPECT_EQ(TextOf(shown, "settings.slot1"), "0100");
    EXPECT_EQ(TextOf(shown, "settings.slot16"), "010F");
    Screenshot(shown, "settings", "flashdesk_settings_serial_numbers_en.png");
    Click(shown, "settings.cancel");
}

// Mid-flash with all sixteen slots busy, once per language, and the settings dialog
// over it, for a person to judge. The boot loaders hold the runs halfway through the
// image until the test lets them go, so what is shown is caught however loaded the
// machine is.
TEST_F(FlashdeskWindowTest, SixteenSlotsMidFlashInEveryLanguage)
{
    const struct {
        const char* language;
        const char* erasing;
    } cases[] = { { "en", "Erasing..." }, { "zh_CN", "擦除中..." }, { "zh_TW", "擦除中..." } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        TestSupport::TempDir folder;
        const std::string hold = folder / "hold";
        std::ofstream(hold).put('\n');
        FlashdeskUnderTest tool(folder, { "--demo=16", "--lang", c.language }, { "VANTOR_DEMO_HOLD_FILE=" + hold });
        ASSERT_TRUE(tool.Started());
        ShownWindow shown = tool.Shown();
        EXPECT_EQ(TextOf(shown, Cell(16, "label")).empty(), false);
        Click(shown, "start");
        // Erased, and held with half of the image written: every slot at once.
        const auto allHalfway = [&](const ShownWindow& s) {
            for (int slot = 1; slot <= 16; ++slot)
                if (TextOf(s, Cell(slot, "status")) != c.erasing || Number(s, Cell(slot, "progress")) == 0)
                    return false;
            return true;
        };
        shown = tool.WaitUntil(allHalfway);
        ASSERT_TRUE(allHalfway(shown)) << TextOf(shown, Cell(1, "status")) << " / " << TextOf(shown, Cell(16, "status"));
        EXPECT_EQ(TextOf(shown, "success"), "0");
        Screenshot(shown, "flashdesk", std::string("flashdesk_16_slots_") + c.language + ".png");

        // The settings dialog in the same language, opened while the slots run.
        shown = OpenSettings(tool, shown);
        ASSERT_TRUE(shown.contains("settings"));
        Screenshot(shown, "settings", std::string("flashdesk_settings_") + c.language + ".png");
        Click(shown, "settings.cancel");
        shown = Closed(tool, "settings");
        EXPECT_EQ(TextOf(shown, "success"), "0") << "still held";

        std::filesystem::remove(hold);
        shown = tool.WaitUntil([](const ShownWindow& s) { return Number(s, "success") == 16; });
        EXPECT_EQ(TextOf(shown, "success"), "16");
    }
}

} // namespace

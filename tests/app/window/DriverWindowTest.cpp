// The configurator as a person uses it: the real program on the virtual X server with
// emulated keyboards, clicks through XTest, what the window shows read from its widget
// report, what the keyboard received read from the HID trace, and screenshots of every
// page for a person to look at.
#include "tests/app/StoredLightColours.h"
#include "tests/app/window/DriverUnderTest.h"
#include "tests/flashdesk/window/XDesktop.h"
#include "tests/support/TempDir.h"

#include "platform/core/Files.h"
#include "vantordriver/store/ConfigDB.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace {

constexpr const char* kConnectMessage = "Please connect the device!";
// A configuration-table write of the H70: report 6, command 4, the table from byte 8.
constexpr uint8_t kConfigWrite = 0x04;
constexpr size_t kTableOffset = 8;

std::string ArtifactPath(const std::string& name)
{
    const char* configured = std::getenv("VANTOR_TEST_ARTIFACTS");
    const std::string folder = configured && *configured ? configured : "test-artifacts";
    Platform::MakeDirectoryPath(folder);
    return Platform::JoinPath(folder, name);
}

// The feature reports the program sent, in trace order.
std::vector<std::vector<uint8_t>> FeatureWrites(const std::string& tracePath)
{
    std::vector<std::vector<uint8_t>> reports;
    std::ifstream trace(tracePath);
    for (std::string line; std::getline(trace, line);) {
        std::istringstream words(line);
        std::string time, direction, interfaceName;
        words >> time >> direction >> interfaceName;
        if (direction != "set-feature")
            continue;
        std::vector<uint8_t> bytes;
        for (std::string hex; words >> hex;)
            bytes.push_back(static_cast<uint8_t>(std::stoul(hex, nullptr, 16)));
        reports.push_back(std::move(bytes));
    }
    return reports;
}

// The configuration tables written to the keyboard, in trace order.
std::vector<std::vector<uint8_t>> ConfigWrites(const std::string& tracePath)
{
    std::vector<std::vector<uint8_t>> tables;
    for (const std::vector<uint8_t>& bytes : FeatureWrites(tracePath))
        if (bytes.size() > kTableOffset + 128 && bytes[1] == kConfigWrite)
            tables.emplace_back(bytes.begin() + kTableOffset, bytes.begin() + kTableOffset + 128);
    return tables;
}

// The H70's custom-slot colour tables in trace order: slot index and the 126 colours of
// the blue, green and red planes joined as 0x00BBGGRR.
constexpr uint8_t kCustomSlotWrite = 0x06;
constexpr size_t kColourSlots = 126;
struct SlotUpload {
    int slot = -1;
    std::vector<uint32_t> colours;
};
std::vector<SlotUpload> SlotUploads(const std::string& tracePath)
{
    std::vector<SlotUpload> uploads;
    for (const std::vector<uint8_t>& bytes : FeatureWrites(tracePath)) {
        if (bytes.size() < kTableOffset + 3 * kColourSlots || bytes[1] != kCustomSlotWrite)
            continue;
        SlotUpload upload { bytes[2], {} };
        const uint8_t* planes = bytes.data() + kTableOffset;
        for (size_t s = 0; s < kColourSlots; ++s)
            upload.colours.push_back(uint32_t(planes[s]) << 16 | uint32_t(planes[kColourSlots + s]) << 8
                | planes[2 * kColourSlots + s]);
        uploads.push_back(std::move(upload));
    }
    return uploads;
}

// How many slots of an upload carry each colour (dark slots left out).
std::map<uint32_t, int> ColourCounts(const SlotUpload& upload)
{
    std::map<uint32_t, int> counts;
    for (uint32_t colour : upload.colours)
        if (colour)
            ++counts[colour];
    return counts;
}

class DriverWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_desktop.IsOpen())
            GTEST_SKIP() << "no X display (run under xvfb-run)";
    }

    ShownDriver WaitForWindow(DriverUnderTest& driver)
    {
        // The model's title follows once the controller has started.
        return driver.WaitUntil([](const ShownDriver& s) {
            return s.visible && s.controls.contains(41) && !s.controls.at(41).title.empty();
        });
    }

    void Click(const ShownDriver& shown, unsigned id)
    {
        const auto [x, y] = DriverUnderTest::CentreOf(shown, id);
        ASSERT_GE(x, 0) << "control " << id << " is not in the window";
        m_desktop.Click(x, y);
    }

    ShownDriver OpenPage(DriverUnderTest& driver, const ShownDriver& shown, int page)
    {
        Click(shown, 42 + page);
        return driver.WaitUntil([page](const ShownDriver& s) { return s.page == page; });
    }

    void ClickPopup(const ShownDriver& shown, unsigned id)
    {
        const auto found = shown.popup.find(id);
        ASSERT_NE(found, shown.popup.end()) << "pop-up control " << id << " is not shown";
        m_desktop.Click((found->second.left + found->second.right) / 2, (found->second.top + found->second.bottom) / 2);
    }

    std::pair<int, int> KeyCentre(const ShownDriver& shown, unsigned keyCode)
    {
        const ShownKey& key = shown.keys.at(keyCode);
        return { shown.left + (key.left + key.right) / 2, shown.top + (key.top + key.bottom) / 2 };
    }

    void Shoot(const ShownDriver& shown, const std::string& name)
    {
        // The window paints after the report; give the frame a moment to reach the screen.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const std::string path = ArtifactPath(name);
        EXPECT_TRUE(m_desktop.Screenshot(shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, path));
        std::printf("screenshot: %s\n", path.c_str());
    }

    TestSupport::IsolatedHome m_home;
    XDesktop m_desktop;
};

TEST_F(DriverWindowTest, ModeButtonAndGameLockReachTheKeyboardAndTheStoreAndTheWindowComesBack)
{
    const std::string trace = m_home.Dir() / "trace.txt";
    const std::string data = m_home.Dir() / "data/";
    DriverUnderTest driver(m_home.Dir().Path(), { "--demo=301", "--trace", trace, "--data-dir", data, "--lang", "1033" });
    ShownDriver shown = WaitForWindow(driver);
    ASSERT_TRUE(shown.visible) << "the window appeared";
    EXPECT_EQ(shown.controls[41].title, "HOLM H70");

    shown = OpenPage(driver, shown, 2);
    ASSERT_EQ(shown.page, 2);
    EXPECT_TRUE(shown.controls[114].visible);
    Click(shown, 114); // "Rotating windmill", mode 15
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.Checked(114); });
    EXPECT_TRUE(shown.Checked(114));
    auto writes = ConfigWrites(trace);
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.back()[10], 15) << "the keyboard was sent mode 15";
    {
        ConfigDB store;
        ASSERT_TRUE(store.OpenStore(data, "VantorQT70"));
        std::string mode;
        store.GetConfig(1, "lightmode", mode);
        EXPECT_EQ(mode, "15");
    }

    shown = OpenPage(driver, shown, 5);
    ASSERT_EQ(shown.page, 5);
    Click(shown, 125); // Alt + Tab
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.Checked(125); });
    EXPECT_TRUE(shown.Checked(125));
    writes = ConfigWrites(trace);
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.back()[15], 0);
    EXPECT_EQ(writes.back()[31], 1) << "Alt+Tab locked";
    EXPECT_EQ(writes.back()[32], 0);
    EXPECT_EQ(writes.back()[10], 15) << "the rest of the table as the keyboard had it";

    // Without a tray host (the virtual X server has none) closing minimises; the way
    // back is the tray item's activation, which a second start also takes.
    Click(shown, 31);
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.iconic || !s.visible; });
    EXPECT_TRUE(shown.iconic || !shown.visible) << "the window went away";
    EXPECT_EQ(RunDriverToEnd({ "--demo=301" }, std::chrono::seconds(20)), 0) << "a second start ends at once";
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.visible && !s.iconic; });
    EXPECT_TRUE(shown.visible && !shown.iconic) << "and brings the first window back";
    EXPECT_EQ(shown.page, 5) << "on the page it was left on";
    EXPECT_TRUE(shown.Checked(47));
}

TEST_F(DriverWindowTest, WithoutAKeyboardATabShowsTheConnectMessageAndUnchecksIt)
{
    DriverUnderTest driver(m_home.Dir().Path(), { "--lang", "1033" }, { "VANTOR_HID_REAL_DEVICES=refuse" });
    ShownDriver shown = WaitForWindow(driver);
    ASSERT_TRUE(shown.visible);
    Click(shown, 45);
    shown = driver.WaitUntil([](const ShownDriver& s) { return !s.toasts.empty(); });
    ASSERT_EQ(shown.toasts.size(), 1u);
    EXPECT_EQ(shown.toasts.front(), kConnectMessage);
    Shoot(shown, "vantordriver_no_keyboard_message.png");
    EXPECT_FALSE(shown.Checked(45));
    EXPECT_TRUE(shown.Checked(43));
    EXPECT_EQ(shown.page, 1);
}

// Q, W and E framed and painted red from the colour pop-up, then A clicked and painted
// blue: the keyboard's custom slot and the user light hold exactly those colours, and
// "Save to custom mode 2" uploads the light into the second slot.
TEST_F(DriverWindowTest, KeysPaintedOnTheCustomLightPageReachTheKeyboardAndTheStore)
{
    constexpr unsigned kQ = 0x14, kW = 0x1A, kE = 0x08, kA = 0x04;
    constexpr uint32_t kRed = 0x0000FF, kBlue = 0xFF0000;
    constexpr unsigned kRedSwatch = 31, kBlueSwatch = 36, kSaveToSlot2 = 202;
    const std::string trace = m_home.Dir() / "trace.txt";
    const std::string data = m_home.Dir() / "data/";
    DriverUnderTest driver(m_home.Dir().Path(), { "--demo=301", "--trace", trace, "--data-dir", data, "--lang", "1033" });
    ShownDriver shown = WaitForWindow(driver);
    ASSERT_TRUE(shown.visible);
    shown = OpenPage(driver, shown, 3);
    ASSERT_EQ(shown.page, 3);
    shown = driver.WaitUntil([](const ShownDriver& s) { return !s.lightRows.empty() && s.keys.contains(0x14); });
    ASSERT_EQ(shown.lightRows.size(), 1u) << "a new store starts with one light";
    EXPECT_EQ(shown.lightRows[0].name, "Light 1");
    const int lightId = shown.lightRows[0].lightId;

    const auto [qx, qy] = KeyCentre(shown, kQ);
    const auto [ex, ey] = KeyCentre(shown, kE);
    // The frame must be a few pixels high as well as wide to select.
    m_desktop.Drag(qx, qy - 6, ex, ey + 6);
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.popup.contains(31); });
    ClickPopup(shown, kRedSwatch);
    shown = driver.WaitUntil([&](const ShownDriver& s) { return s.keys.at(kE).colour == kRed; });
    for (unsigned key : { kQ, kW, kE })
        EXPECT_EQ(shown.keys.at(key).colour, kRed) << "key " << key;
    Shoot(shown, "vantordriver_custom_light_popup.png");

    const auto [ax, ay] = KeyCentre(shown, kA);
    m_desktop.Click(ax, ay);
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.popup.contains(36); });
    ClickPopup(shown, kBlueSwatch);
    shown = driver.WaitUntil([&](const ShownDriver& s) { return s.keys.at(kA).colour == kBlue; });
    EXPECT_EQ(shown.keys.at(kA).colour, kBlue);
    EXPECT_EQ(shown.keys.at(kW).colour, kRed) << "the earlier keys keep their colour";
    Shoot(shown, "vantordriver_custom_light_page.png");

    std::vector<SlotUpload> uploads = SlotUploads(trace);
    ASSERT_FALSE(uploads.empty()) << "the painted light went to the keyboard";
    EXPECT_EQ(uploads.back().slot, 0) << "custom slot 1 until another is chosen";
    EXPECT_EQ(ColourCounts(uploads.back()), (std::map<uint32_t, int> { { kRed, 3 }, { kBlue, 1 } }));
    {
        ConfigDB store;
        ASSERT_TRUE(store.OpenStore(data, "VantorQT70"));
        EXPECT_EQ(StoredLightColours(store, lightId), (std::map<int, int> { { kQ, int(kRed) }, { kW, int(kRed) }, { kE, int(kRed) }, { kA, int(kBlue) } }));
    }

    const ShownLightRow& row = shown.lightRows[0];
    m_desktop.RightClick(shown.left + (row.left + row.right) / 2, shown.top + (row.top + row.bottom) / 2);
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.popup.contains(202); });
    Shoot(shown, "vantordriver_custom_light_menu.png");
    ClickPopup(shown, kSaveToSlot2);
    shown = driver.WaitUntil([](const ShownDriver& s) { return !s.lightRows.empty() && s.lightRows[0].marked; });
    EXPECT_TRUE(shown.lightRows[0].marked) << "the light sits in a custom slot";
    uploads = SlotUploads(trace);
    ASSERT_FALSE(uploads.empty());
    EXPECT_EQ(uploads.back().slot, 1) << "the second custom slot";
    EXPECT_EQ(ColourCounts(uploads.back()), (std::map<uint32_t, int> { { kRed, 3 }, { kBlue, 1 } }));
    ConfigDB store;
    ASSERT_TRUE(store.OpenStore(data, "VantorQT70"));
    std::string slotLight;
    store.GetConfig(2, "userlight", slotLight);
    EXPECT_EQ(slotLight, std::to_string(lightId));
}

// The frames the H70 received for its music lights.
size_t MusicFrames(const std::string& tracePath)
{
    constexpr uint8_t kMusicWrite = 0x08;
    const std::vector<std::vector<uint8_t>> reports = FeatureWrites(tracePath);
    return static_cast<size_t>(std::count_if(reports.begin(), reports.end(),
        [](const std::vector<uint8_t>& bytes) { return bytes.size() > 1 && bytes[1] == kMusicWrite; }));
}

// With a tone playing, the Music page's frames reach the keyboard while it is shown and
// stop when another page is opened.
TEST_F(DriverWindowTest, MusicFramesReachTheKeyboardOnlyWhileTheMusicPageIsShown)
{
    const std::string trace = m_home.Dir() / "trace.txt";
    DriverUnderTest driver(m_home.Dir().Path(), { "--demo=301", "--trace", trace, "--data-dir", m_home.Dir() / "data/",
                                                    "--lang", "1033", "--sound", "tone:440" });
    ShownDriver shown = WaitForWindow(driver);
    ASSERT_TRUE(shown.visible);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(MusicFrames(trace), 0u) << "nothing before the page is opened";
    shown = OpenPage(driver, shown, 4);
    ASSERT_EQ(shown.page, 4);
    for (unsigned id = 128; id <= 135; ++id)
        EXPECT_TRUE(shown.controls[id].visible) << "control " << id;
    EXPECT_EQ(shown.controls[128].title, "Visualization Mode");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    shown = driver.Shown();
    const size_t shownFrames = MusicFrames(trace);
    // One frame per 33 ms tick; a loaded machine may drop some, never most.
    EXPECT_GE(shownFrames, 10u);
    size_t lit = 0;
    for (const auto& [code, key] : shown.keys)
        lit += key.colour != 0;
    EXPECT_GT(lit, 10u) << "the keys on screen follow the music";
    Shoot(shown, "vantordriver_music_page.png");

    shown = OpenPage(driver, shown, 1);
    ASSERT_EQ(shown.page, 1);
    const size_t afterLeaving = MusicFrames(trace);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_EQ(MusicFrames(trace), afterLeaving) << "no frame after the page was left";
}

// Every page of the H70 and the QT80 in both languages, for a person to look at.
TEST_F(DriverWindowTest, ScreenshotsOfEveryPage)
{
    for (const char* type : { "301", "201" }) {
        for (const char* language : { "1033", "2052" }) {
            SCOPED_TRACE(std::string(type) + " " + language);
            DriverUnderTest driver(m_home.Dir().Path(), { std::string("--demo=") + type, "--lang", language });
            ShownDriver shown = WaitForWindow(driver);
            ASSERT_TRUE(shown.visible);
            for (int page = 1; page <= 5; ++page) {
                if (page > 1)
                    shown = OpenPage(driver, shown, page);
                ASSERT_EQ(shown.page, page);
                Shoot(shown, "vantordriver_" + std::string(type) + "_" + language + "_page" + std::to_string(page) + ".png");
            }
        }
    }
}

} // namespace

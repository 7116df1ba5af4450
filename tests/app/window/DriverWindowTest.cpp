// The configurator as a person uses it: the real program on the virtual X server with
// emulated keyboards, clicks through XTest, what the window shows read from its widget
// report, what the keyboard received read from the HID trace, and screenshots of every
// page for a person to look at.
#include "tests/support/Artifacts.h"
#include "tests/app/StoredLightColours.h"
#include "tests/app/window/DriverUnderTest.h"
#include "tests/app/window/OnScreen.h"
#include "tests/flashdesk/window/XDesktop.h"
#include "tests/support/TempDir.h"

#include "emulator/Qt70Firmware.h"
#include "platform/core/Files.h"
#include "platform/ui/FileChooser.h"
#include "vantordriver/store/ConfigDB.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <thread>

using TestSupport::ArtifactPath;

namespace {

constexpr const char* kConnectMessage = "Please connect the device!";
// A configuration-table write of the H70: report 6, command 4, the table from byte 8.
constexpr uint8_t kConfigWrite = 0x04;
constexpr size_t kTableOffset = 8;

// The reports the trace shows in the directions, in trace order.
std::vector<std::vector<uint8_t>> TracedReports(const std::string& tracePath,
    const std::vector<std::string>& directions = { "out", "set-feature" })
{
    std::vector<std::vector<uint8_t>> reports;
    std::ifstream trace(tracePath);
    for (std::string line; std::getline(trace, line);) {
        std::istringstream words(line);
        std::string time, direction, interfaceName;
        words >> time >> direction >> interfaceName;
        if (std::ranges::find(directions, direction) == directions.end())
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
    for (const std::vector<uint8_t>& bytes : TracedReports(tracePath, { "set-feature" }))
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
    for (const std::vector<uint8_t>& bytes : TracedReports(tracePath, { "set-feature" })) {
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

// How many LED slots of a QT70 light table carry each colour (dark slots left out), as
// 0x00BBGGRR.
std::map<uint32_t, int> ColourCounts(const Emulator::Qt70Firmware::SlotColours& slots)
{
    std::map<uint32_t, int> counts;
    for (const Emulator::Qt70Firmware::Colour& rgb : slots)
        if (const uint32_t colour = uint32_t(rgb[0]) | uint32_t(rgb[1]) << 8 | uint32_t(rgb[2]) << 16)
            ++counts[colour];
    return counts;
}

// The H70's last configuration write carries the light mode, and profile 1 of its
// store holds it.
void ExpectModeSentAndStored(const std::string& tracePath, const std::string& dataFolder, int mode)
{
    const std::vector<std::vector<uint8_t>> writes = ConfigWrites(tracePath);
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.back()[10], mode) << "the keyboard was last sent this mode";
    ConfigDB store;
    ASSERT_TRUE(store.OpenStore(dataFolder, "VantorQT70"));
    std::string stored;
    store.GetConfig(1, "lightmode", stored);
    EXPECT_EQ(stored, std::to_string(mode));
}

// The QT70 as the traced reports leave it: every feature report the program set,
// replayed into an emulated keyboard, which decodes them as the keyboard does.
std::unique_ptr<Emulator::Qt70Firmware> ReplayedQt70(const std::string& tracePath)
{
    auto keyboard = std::make_unique<Emulator::Qt70Firmware>(Emulator::Qt70Firmware::Model::Qt70);
    for (const std::vector<uint8_t>& report : TracedReports(tracePath, { "set-feature" }))
        keyboard->OnSetFeature(report);
    return keyboard;
}

// Whether a report from the index `from` on holds the bytes in a row.
bool SentSince(const std::string& tracePath, size_t from, const std::vector<uint8_t>& bytes)
{
    const std::vector<std::vector<uint8_t>> reports = TracedReports(tracePath);
    for (size_t r = from; r < reports.size(); ++r)
        if (std::ranges::search(reports[r], bytes).begin() != reports[r].end())
            return true;
    return false;
}

// The key's assignment in profile 1 of the model's store; macro_type -1 for none.
KeyAssignmentRecord StoredAssignment(const std::string& dataFolder, const char* storeName, unsigned keyCode)
{
    ConfigDB store;
    std::vector<KeyAssignmentRecord> assignments;
    if (store.OpenStore(dataFolder, storeName))
        store.ListKeyAssignments(1, assignments);
    const auto found = std::ranges::find(assignments, static_cast<int>(keyCode), &KeyAssignmentRecord::keyCode);
    if (found != assignments.end())
        return *found;
    KeyAssignmentRecord none;
    none.macroType = -1;
    return none;
}

std::pair<int, int> Centre(const ShownArea& area) { return { (area.left + area.right) / 2, (area.top + area.bottom) / 2 }; }

// Painting on the Custom Light page: the keys, the pop-up's red and blue swatches and
// the list menu's "Save to custom mode 2".
constexpr unsigned kQ = 0x14, kW = 0x1A, kE = 0x08, kA = 0x04;
constexpr uint32_t kRed = 0x0000FF, kBlue = 0xFF0000;
constexpr unsigned kRedSwatch = 31, kBlueSwatch = 36, kSaveToSlot2 = 202;
// The buttons a hovered user-light row shows in its last 60 pixels, by their left edge
// from the row's right.
enum class RowButton { Export = 60, Import = 40, Delete = 20 };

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
        const ShownDriver shown = driver.WaitUntil([](const ShownDriver& s) {
            return s.visible && s.controls.contains(41) && !s.controls.at(41).title.empty();
        });
        m_window = OnScreen::MainWindowOf(shown);
        return shown;
    }

    // Every act waits until the screen shows what it is aimed at (see OnScreen).
    void ClickInWindow(int x, int y)
    {
        if (m_screen.MainWindowAt(m_window, x, y))
            m_desktop.Click(x, y);
    }
    void RightClickInWindow(int x, int y)
    {
        if (m_screen.MainWindowAt(m_window, x, y))
            m_desktop.RightClick(x, y);
    }
    void Click(const ShownDriver& shown, unsigned id)
    {
        const auto [x, y] = DriverUnderTest::CentreOf(shown, id);
        ASSERT_GE(x, 0) << "control " << id << " is not in the window";
        ClickInWindow(x, y);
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
        const ShownPopupControl& control = found->second;
        ClickAt(ScreenRect { control.left, control.top, control.right, control.bottom });
    }

    std::pair<int, int> KeyCentre(const ShownDriver& shown, unsigned keyCode)
    {
        const ShownArea& key = shown.keys.at(keyCode);
        return { shown.left + (key.left + key.right) / 2, shown.top + (key.top + key.bottom) / 2 };
    }

    // A click on a key of the keyboard picture.
    void ClickKey(const ShownDriver& shown, unsigned keyCode)
    {
        ASSERT_TRUE(shown.keys.contains(keyCode)) << "the picture has key " << keyCode;
        const auto [x, y] = KeyCentre(shown, keyCode);
        ClickInWindow(x, y);
    }
    // A click on an area of a window over `below` (a menu, a pop-up, a dialog; over the
    // main window unless said otherwise).
    void ClickAt(const ScreenRect& area, const std::optional<ScreenRect>& below = std::nullopt)
    {
        if (m_screen.Over(below.value_or(m_window), area))
            m_desktop.Click((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    }
    void ClickAt(const ShownArea& area, const std::optional<ScreenRect>& below = std::nullopt)
    {
        ClickAt(OnScreen::RectOf(area), below);
    }
    void HoverOver(const ShownArea& area)
    {
        if (m_screen.Over(m_window, OnScreen::RectOf(area))) {
            const auto [x, y] = Centre(area);
            m_desktop.MoveTo(x, y);
        }
    }
    // A click into an edit of a dialog over the main window, then the text typed once
    // the edit's entry is open and the dialog has the keyboard; the edit shows it.
    ShownDriver TypeInto(DriverUnderTest& driver, unsigned id, const std::string& text)
    {
        ShownDriver shown = driver.Shown();
        if (!shown.editorItems.contains(id)) {
            ADD_FAILURE() << "the dialog has no edit " << id;
            return shown;
        }
        ClickAt(shown.editorItems.at(id));
        shown = driver.WaitUntil([id](const ShownDriver& s) { return s.editorItems.contains(id) && s.editorItems.at(id).editing; });
        if (!shown.editorItems.contains(id) || !shown.editorItems.at(id).editing) {
            ADD_FAILURE() << "edit " << id << " did not open for typing";
            return shown;
        }
        if (!m_screen.KeysGoTo(m_window, OnScreen::RectOf(shown.editorItems.at(id))))
            return shown;
        m_desktop.Type(text);
        return driver.WaitUntil([id, &text](const ShownDriver& s) { return s.editorItems.contains(id) && s.editorItems.at(id).text == text; });
    }

    // The program on an emulated keyboard of the device type, in English, traced, with a
    // trace and a store folder of the type's own (several types share a test's home).
    struct ModelRun {
        std::string trace;
        std::string data;
        std::unique_ptr<DriverUnderTest> driver;
    };
    ModelRun StartModel(const std::string& type)
    {
        ModelRun run { m_home.Dir() / (type + "-trace.txt"), m_home.Dir() / (type + "-data/"), nullptr };
        run.driver = std::make_unique<DriverUnderTest>(m_home.Dir().Path(),
            std::vector<std::string> { "--demo=" + type, "--trace", run.trace, "--data-dir", run.data, "--lang", "1033" });
        return run;
    }

    // The Custom Light page with its list and the keyboard picture filled in.
    ShownDriver OpenCustomLightPage(DriverUnderTest& driver)
    {
        ShownDriver shown = WaitForWindow(driver);
        EXPECT_TRUE(shown.visible);
        shown = OpenPage(driver, shown, 3);
        EXPECT_EQ(shown.page, 3);
        return driver.WaitUntil([](const ShownDriver& s) { return !s.lightRows.empty() && s.keys.contains(kQ); });
    }

    // Q, W and E framed and painted red from the colour pop-up, then A clicked and painted
    // blue, as a person does it; screenshots under the prefix when one is given.
    ShownDriver PaintThreeRedAndOneBlue(DriverUnderTest& driver, ShownDriver shown, const std::string& shotPrefix)
    {
        const auto [qx, qy] = KeyCentre(shown, kQ);
        const auto [ex, ey] = KeyCentre(shown, kE);
        // The frame must be a few pixels high as well as wide to select.
        if (m_screen.MainWindowAt(m_window, qx, qy - 6))
            m_desktop.Drag(qx, qy - 6, ex, ey + 6);
        shown = driver.WaitUntil([](const ShownDriver& s) { return s.popup.contains(kRedSwatch); });
        ClickPopup(shown, kRedSwatch);
        shown = driver.WaitUntil([](const ShownDriver& s) { return s.keys.at(kE).colour == kRed; });
        for (unsigned key : { kQ, kW, kE })
            EXPECT_EQ(shown.keys.at(key).colour, kRed) << "key " << key;
        if (!shotPrefix.empty())
            Shoot(shown, shotPrefix + "_popup.png");

        ClickKey(shown, kA);
        shown = driver.WaitUntil([](const ShownDriver& s) { return s.popup.contains(kBlueSwatch); });
        ClickPopup(shown, kBlueSwatch);
        shown = driver.WaitUntil([](const ShownDriver& s) { return s.keys.at(kA).colour == kBlue; });
        EXPECT_EQ(shown.keys.at(kA).colour, kBlue);
        EXPECT_EQ(shown.keys.at(kW).colour, kRed) << "the earlier keys keep their colour";
        if (!shotPrefix.empty())
            Shoot(shown, shotPrefix + "_page.png");
        return shown;
    }

    // The pointer rests on the row, which then shows its buttons, and clicks one: the
    // button is clicked once the screen shows it otherwise than with the pointer away.
    void ClickRowButton(const ShownDriver& shown, const ShownLightRow& row, RowButton button)
    {
        const int x = shown.left + row.right - static_cast<int>(button) + 10;
        const int y = shown.top + (row.top + row.bottom) / 2;
        const ScreenRect buttonArea { x - 10, shown.top + row.top, x + 10, shown.top + row.bottom };
        if (!m_screen.MainWindowAt(m_window, x, y))
            return;
        // Away on the window's bare edge, where nothing reacts to the pointer.
        m_desktop.MoveTo(m_window.left + 2, m_window.top + (m_window.bottom - m_window.top) / 2);
        m_screen.Settled(buttonArea);
        const std::vector<uint32_t> away = m_desktop.Pixels(buttonArea);
        m_desktop.MoveTo(x, y);
        if (m_screen.ChangedFrom(buttonArea, away))
            m_desktop.Click(x, y);
    }

    void Shoot(const ShownDriver& shown, const std::string& name)
    {
        // The window paints after the report: the shot waits for its last frame.
        m_screen.Settled(OnScreen::MainWindowOf(shown));
        const std::string path = ArtifactPath(name);
        EXPECT_TRUE(m_desktop.Screenshot(shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, path));
        std::printf("screenshot: %s\n", path.c_str());
    }

    TestSupport::IsolatedHome m_home;
    XDesktop m_desktop;
    OnScreen m_screen { m_desktop };
    // The main window of the program started last, where the X server shows it.
    ScreenRect m_window;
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
    ExpectModeSentAndStored(trace, data, 15);

    shown = OpenPage(driver, shown, 5);
    ASSERT_EQ(shown.page, 5);
    Click(shown, 125); // Alt + Tab
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.Checked(125); });
    EXPECT_TRUE(shown.Checked(125));
    const auto writes = ConfigWrites(trace);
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

// Right after the window appears the H70 is sent its profile, paced over most of a
// second. A person who clicks the Light tab and a mode button meanwhile loses neither
// click: both are handled once the keyboard has the whole profile, and the mode's
// reports follow the profile's, none between them.
TEST_F(DriverWindowTest, ClicksWhileTheKeyboardGetsItsProfileAreHandledAfterItInOrder)
{
    const std::string data = m_home.Dir() / "data/";
    const auto run = [&](const std::string& trace) {
        return std::make_unique<DriverUnderTest>(m_home.Dir().Path(),
            std::vector<std::string> { "--demo=301", "--trace", trace, "--data-dir", data, "--lang", "1033" });
    };
    // A first start shows where everything is and what a start sends undisturbed.
    const std::string quietTrace = m_home.Dir() / "quiet-trace.txt";
    ShownDriver shown;
    std::vector<std::vector<uint8_t>> quietStart;
    {
        std::unique_ptr<DriverUnderTest> driver = run(quietTrace);
        shown = WaitForWindow(*driver);
        quietStart = TracedReports(quietTrace);
    }
    ASSERT_FALSE(quietStart.empty());
    ASSERT_TRUE(shown.controls.contains(44) && shown.controls.contains(114));
    const auto [tabX, tabY] = DriverUnderTest::CentreOf(shown, 44);
    const auto [modeX, modeY] = DriverUnderTest::CentreOf(shown, 114); // "Rotating windmill", mode 15

    const uint32_t empty = m_desktop.PixelAt(tabX, tabY);
    const std::string trace = m_home.Dir() / "trace.txt";
    std::unique_ptr<DriverUnderTest> driver = run(trace);
    for (int waited = 0; m_desktop.PixelAt(tabX, tabY) == empty && waited < 2000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The keyboard's profile starts once the first frame is shown.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    m_desktop.Click(tabX, tabY);
    m_desktop.Click(modeX, modeY);
    const size_t tracedAtTheClicks = TracedReports(trace).size();

    shown = driver->WaitUntil([](const ShownDriver& s) { return s.page == 2 && s.Checked(114); });
    EXPECT_EQ(shown.page, 2) << "the tab click was not lost";
    EXPECT_TRUE(shown.Checked(114)) << "nor the mode button's";
    EXPECT_TRUE(shown.toasts.empty()) << "the tab did not find the keyboard missing";
    EXPECT_LT(tracedAtTheClicks, quietStart.size()) << "the clicks came while the profile was being sent";
    const std::vector<std::vector<uint8_t>> reports = TracedReports(trace);
    ASSERT_GT(reports.size(), quietStart.size());
    EXPECT_TRUE(std::equal(quietStart.begin(), quietStart.end(), reports.begin()))
        << "the whole profile went out first, as an undisturbed start sends it";
    ExpectModeSentAndStored(trace, data, 15);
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
// blue: the keyboard and the store hold exactly those colours where the model keeps
// them, and "Save to custom mode 2" uploads the selected light into the second slot.
TEST_F(DriverWindowTest, KeysPaintedOnTheCustomLightPageReachTheKeyboardAndTheStore)
{
    using Counts = std::map<uint32_t, int>;
    const Counts painted { { kRed, 3 }, { kBlue, 1 } };
    const std::map<int, int> paintedKeys { { kQ, int(kRed) }, { kW, int(kRed) }, { kE, int(kRed) }, { kA, int(kBlue) } };
    struct Model {
        const char* type;
        // What the keyboard shows after painting, and what its custom slot 2 holds, as
        // decoded from the traced reports.
        std::function<Counts(const std::string& trace)> shown;
        std::function<std::optional<Counts>(const std::string& trace)> slot2;
        // Where the painted colours are kept: the user light (H70) or the profile's own
        // set, light 20 (QT70); the QT70's user light stays dark, and so does its upload.
        bool inUserLight;
    };
    const Model models[] = {
        { "301",
            [](const std::string& trace) {
                const std::vector<SlotUpload> uploads = SlotUploads(trace);
                // Painting goes to custom slot 1 until another is chosen.
                return uploads.empty() || uploads.back().slot != 0 ? Counts {} : ColourCounts(uploads.back());
            },
            [](const std::string& trace) -> std::optional<Counts> {
                const std::vector<SlotUpload> uploads = SlotUploads(trace);
                if (uploads.empty() || uploads.back().slot != 1)
                    return std::nullopt;
                return ColourCounts(uploads.back());
            },
            true },
        { "101",
            [](const std::string& trace) {
                const auto keyboard = ReplayedQt70(trace);
                return keyboard->lightMode == 128 ? ColourCounts(keyboard->ledColours) : Counts {};
            },
            [](const std::string& trace) -> std::optional<Counts> {
                const auto keyboard = ReplayedQt70(trace);
                if (!keyboard->customSlots.contains(2))
                    return std::nullopt;
                return ColourCounts(keyboard->customSlots.at(2));
            },
            false },
    };
    for (const Model& model : models) {
        SCOPED_TRACE(model.type);
        const ModelRun run = StartModel(model.type);
        DriverUnderTest& driver = *run.driver;
        ShownDriver shown = OpenCustomLightPage(driver);
        ASSERT_EQ(shown.lightRows.size(), 1u) << "a new store starts with one light";
        EXPECT_EQ(shown.lightRows[0].name, "Light 1");
        const int lightId = shown.lightRows[0].lightId;

        shown = PaintThreeRedAndOneBlue(driver, shown, std::string("vantordriver_") + model.type + "_custom_light");
        EXPECT_EQ(model.shown(run.trace), painted) << "the keyboard shows the painted keys";
        {
            ConfigDB store;
            ASSERT_TRUE(store.OpenStore(run.data, "VantorQT70"));
            // The profile's own set is light 20 of profile 1, beside the user lights.
            EXPECT_EQ(StoredLightColours(store, model.inUserLight ? lightId : ConfigDB::kProfileLight), paintedKeys);
            if (!model.inUserLight) {
                EXPECT_TRUE(StoredLightColours(store, lightId).empty()) << "the user light is not painted";
            }
        }

        const ShownLightRow& row = shown.lightRows[0];
        RightClickInWindow(shown.left + (row.left + row.right) / 2, shown.top + (row.top + row.bottom) / 2);
        shown = driver.WaitUntil([](const ShownDriver& s) { return s.popup.contains(kSaveToSlot2); });
        Shoot(shown, std::string("vantordriver_") + model.type + "_custom_light_menu.png");
        ClickPopup(shown, kSaveToSlot2);
        shown = driver.WaitUntil([](const ShownDriver& s) { return !s.lightRows.empty() && s.lightRows[0].marked; });
        EXPECT_TRUE(shown.lightRows[0].marked) << "the light sits in a custom slot";
        const std::optional<Counts> slot2 = model.slot2(run.trace);
        ASSERT_TRUE(slot2.has_value()) << "the light went to custom slot 2";
        EXPECT_EQ(*slot2, model.inUserLight ? painted : Counts {});
        ConfigDB store;
        ASSERT_TRUE(store.OpenStore(run.data, "VantorQT70"));
        std::string slotLight;
        store.GetConfig(2, "userlight", slotLight);
        EXPECT_EQ(slotLight, std::to_string(lightId));
    }
}

// A light painted on the H70, exported through the export button of its row into a
// folder and imported back through the import button: the second light has the first
// one's name and colours. The desktop's chooser is answered through its test variable.
TEST_F(DriverWindowTest, AnExportedLightComesBackThroughTheListsButtonsAsASecondLight)
{
    const std::string data = m_home.Dir() / "data/";
    const std::string answer = m_home.Dir() / "chooser-answer.txt";
    const std::string folder = m_home.Dir() / "exports";
    ASSERT_TRUE(Platform::MakeDirectoryPath(folder));
    DriverUnderTest driver(m_home.Dir().Path(), { "--demo=301", "--data-dir", data, "--lang", "1033" },
        { std::string(Platform::Ui::kFileChooserAnswerVariable) + "=" + answer });
    ShownDriver shown = OpenCustomLightPage(driver);
    ASSERT_EQ(shown.lightRows.size(), 1u);
    shown = PaintThreeRedAndOneBlue(driver, shown, "");
    const int firstId = shown.lightRows[0].lightId;

    ASSERT_TRUE(Platform::WriteFileAtomically(answer, folder + "\n"));
    ClickRowButton(shown, shown.lightRows[0], RowButton::Export);
    std::string exported;
    for (int wait = 0; wait < 100 && exported.empty(); ++wait) {
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".xml")
                exported = entry.path();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_FALSE(exported.empty()) << "the export wrote a file into the chosen folder";
    EXPECT_EQ(std::filesystem::path(exported).filename().string().rfind("Light 1-", 0), 0u) << exported;

    ASSERT_TRUE(Platform::WriteFileAtomically(answer, exported + "\n"));
    ClickRowButton(shown, shown.lightRows[0], RowButton::Import);
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.lightRows.size() == 2; });
    ASSERT_EQ(shown.lightRows.size(), 2u) << "the import added a light";
    EXPECT_EQ(shown.lightRows[1].name, "Light 1") << "with the exported light's name";
    EXPECT_TRUE(shown.lightRows[0].selected) << "the imported light is not selected";
    Shoot(shown, "vantordriver_custom_light_imported.png");
    ConfigDB store;
    ASSERT_TRUE(store.OpenStore(data, "VantorQT70"));
    const std::map<int, int> first = StoredLightColours(store, firstId);
    EXPECT_EQ(first.size(), 4u);
    EXPECT_EQ(StoredLightColours(store, shown.lightRows[1].lightId), first) << "the same colours on the same keys";
}

// Renaming a light in place and deleting lights from their rows on the H70: a name
// typed into the row is stored, an emptied one is refused, a deleted row leaves the
// list and selects the row above, and the last light is kept with its message.
TEST_F(DriverWindowTest, UserLightsAreRenamedInPlaceAndDeletedButTheLastOneStays)
{
    static constexpr unsigned kAddLight = 100;
    const std::string data = m_home.Dir() / "data/";
    DriverUnderTest driver(m_home.Dir().Path(), { "--demo=301", "--data-dir", data, "--lang", "1033" });
    ShownDriver shown = OpenCustomLightPage(driver);
    ASSERT_EQ(shown.lightRows.size(), 1u);
    RightClickInWindow(shown.left + (shown.lightRows[0].left + shown.lightRows[0].right) / 2,
        shown.top + (shown.lightRows[0].top + shown.lightRows[0].bottom) / 2);
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.popup.contains(kAddLight); });
    ClickPopup(shown, kAddLight);
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.lightRows.size() == 2; });
    ASSERT_EQ(shown.lightRows.size(), 2u);
    EXPECT_EQ(shown.lightRows[1].name, "Light 2");
    EXPECT_TRUE(shown.lightRows[1].selected) << "a new light is selected";
    const int secondId = shown.lightRows[1].lightId;

    const auto storedName = [&](int lightId) {
        ConfigDB store;
        std::vector<UserLightRecord> lights;
        if (store.OpenStore(data, "VantorQT70"))
            store.ListUserLights(lights);
        const auto found = std::ranges::find(lights, lightId, &UserLightRecord::lightId);
        return found == lights.end() ? std::string("(none)") : found->name;
    };
    // A double click on the name opens the editor over the row; Return ends it.
    const auto rename = [&](size_t index, const std::string& text) {
        const ShownLightRow row = shown.lightRows.at(index);
        const int x = shown.left + row.left + 60, y = shown.top + (row.top + row.bottom) / 2;
        ASSERT_TRUE(m_screen.MainWindowAt(m_window, x, y));
        m_desktop.DoubleClick(x, y);
        shown = driver.WaitUntil([index](const ShownDriver& s) { return s.lightRows.size() > index && s.lightRows[index].editing; });
        ASSERT_TRUE(shown.lightRows.at(index).editing) << "the editor opened";
        m_desktop.Press("a", true);
        if (text.empty())
            m_desktop.Press("BackSpace");
        else
            m_desktop.Type(text);
        m_desktop.Press("Return");
    };
    rename(1, "Desk");
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.lightRows.size() == 2 && s.lightRows[1].name == "Desk"; });
    EXPECT_EQ(shown.lightRows[1].name, "Desk");
    EXPECT_EQ(storedName(secondId), "Desk");
    Shoot(shown, "vantordriver_custom_light_renamed.png");
    rename(1, "");
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.lightRows.size() == 2 && !s.lightRows[1].editing; });
    ASSERT_EQ(shown.lightRows.size(), 2u);
    EXPECT_EQ(shown.lightRows[1].name, "Desk") << "an empty name is refused";
    EXPECT_EQ(storedName(secondId), "Desk");

    ClickRowButton(shown, shown.lightRows[1], RowButton::Delete);
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.lightRows.size() == 1; });
    ASSERT_EQ(shown.lightRows.size(), 1u);
    EXPECT_EQ(shown.lightRows[0].name, "Light 1");
    EXPECT_TRUE(shown.lightRows[0].selected) << "the row above is selected";
    EXPECT_EQ(storedName(secondId), "(none)");

    ClickRowButton(shown, shown.lightRows[0], RowButton::Delete);
    shown = driver.WaitUntil([](const ShownDriver& s) { return !s.toasts.empty(); });
    ASSERT_FALSE(shown.toasts.empty());
    EXPECT_EQ(shown.toasts.back(), "Need to keep a light effect");
    Shoot(shown, "vantordriver_custom_light_keep_one.png");
    ASSERT_EQ(shown.lightRows.size(), 1u) << "the last light stays";
    EXPECT_EQ(storedName(shown.lightRows[0].lightId), "Light 1");
}

// The frames the H70 received for its music lights.
size_t MusicFrames(const std::string& tracePath)
{
    constexpr uint8_t kMusicWrite = 0x08;
    const std::vector<std::vector<uint8_t>> reports = TracedReports(tracePath, { "set-feature" });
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
    // The screen itself shows the colours, not only the control's state: keys without a
    // colour are a neutral grey, lit ones green, yellow or red.
    size_t colouredOnScreen = 0;
    for (const auto& [code, key] : shown.keys) {
        const uint32_t pixel
            = m_desktop.PixelAt(shown.left + (key.left + key.right) / 2, shown.top + (3 * key.top + key.bottom) / 4);
        const int red = static_cast<int>(pixel >> 16), green = static_cast<int>((pixel >> 8) & 0xFF),
                  blue = static_cast<int>(pixel & 0xFF);
        colouredOnScreen += std::max({ red, green, blue }) - std::min({ red, green, blue }) > 40;
    }
    EXPECT_GT(colouredOnScreen, 10u) << "the music's colours reach the screen";

    shown = OpenPage(driver, shown, 1);
    ASSERT_EQ(shown.page, 1);
    const size_t afterLeaving = MusicFrames(trace);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_EQ(MusicFrames(trace), afterLeaving) << "no frame after the page was left";
}

// A sound source that cannot be opened: every visit of the Music page says so once, in
// the interface's language; with sound arriving the page says nothing.
TEST_F(DriverWindowTest, TheMusicPageSaysOnEachVisitWhenNoSoundCanBeCaptured)
{
    // Past the wait the window gives a sound server to start capturing.
    constexpr auto kPastTheCheck = std::chrono::milliseconds(2500);
    struct Case {
        const char* language;
        std::string sound;
        const char* message; // null: none
    };
    const Case cases[] = {
        { "1033", m_home.Dir() / "missing.wav", "No sound output can be captured" },
        { "2052", m_home.Dir() / "missing.wav", "无法采集声音输出" },
        { "1033", "tone:440", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.sound);
        DriverUnderTest driver(m_home.Dir().Path(),
            { "--demo=301", "--data-dir", m_home.Dir() / "data/", "--lang", c.language, "--sound", c.sound });
        ShownDriver shown = WaitForWindow(driver);
        const auto messages = [&](const ShownDriver& s) {
            return c.message ? std::ranges::count(s.toasts, std::string(c.message)) : 0;
        };
        for (int visit = 1; visit <= 2; ++visit) {
            shown = OpenPage(driver, shown, 4);
            ASSERT_EQ(shown.page, 4);
            if (c.message) {
                shown = driver.WaitUntil([&](const ShownDriver& s) { return messages(s) == visit; });
                if (visit == 1)
                    Shoot(shown, std::string("vantordriver_music_no_sound_") + c.language + ".png");
            }
            if (visit == 1) {
                std::this_thread::sleep_for(kPastTheCheck);
                shown = driver.Shown();
                EXPECT_EQ(messages(shown), c.message ? 1 : 0) << "once on a visit";
                if (!c.message) {
                    EXPECT_TRUE(shown.toasts.empty()) << "sound arrives: no message";
                }
            }
            shown = OpenPage(driver, shown, 1);
        }
    }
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

// The key menu on page 1: a click on a key, a choice in a sub-menu, and the keyboard
// and the store have it, with "Set Successful!" on the screen and the name on the key.
TEST_F(DriverWindowTest, KeyMenuAssignsAMultimediaFunctionToTheClickedKey)
{
    static constexpr unsigned kKeyA = 0x04;
    static constexpr unsigned kMultimediaRow = 601;
    static constexpr unsigned kVolumeUp = 634;
    struct Model {
        const char* type;
        const char* store;
        // Whether the reports from the index on carry Volume+ in the model's key table.
        std::function<bool(const std::string& trace, size_t from)> sent;
    };
    const Model models[] = {
        // The QT80's key table carries a consumer function as (0x30, usage); Volume+ is 0xE9.
        { "201", "VantorQT80", [](const std::string& trace, size_t from) { return SentSince(trace, from, { 0x30, 0xE9 }); } },
        // The H70's 504-byte key matrix (feature command 3, entries of four bytes from
        // byte 8) carries it as a consumer key: (2, 0, 0, 0xE9).
        { "301", "VantorQT70", [](const std::string& trace, size_t from) {
             const std::vector<std::vector<uint8_t>> reports = TracedReports(trace, { "set-feature" });
             for (size_t r = from; r < reports.size(); ++r)
                 for (size_t entry = 8; reports[r].size() >= 8 + 504 && reports[r][1] == 0x03 && entry < 8 + 504; entry += 4)
                     if (std::ranges::equal(std::span(reports[r]).subspan(entry, 4), std::array<uint8_t, 4> { 2, 0, 0, 0xE9 }))
                         return true;
             return false;
         } },
    };
    for (const Model& model : models) {
        SCOPED_TRACE(model.type);
        const ModelRun run = StartModel(model.type);
        DriverUnderTest& driver = *run.driver;
        ShownDriver shown = WaitForWindow(driver);
        ASSERT_EQ(shown.page, 1);
        ClickKey(shown, kKeyA);
        shown = driver.WaitUntil([](const ShownDriver& s) { return s.menuItems.contains(kMultimediaRow); });
        ASSERT_TRUE(shown.menuItems.contains(kMultimediaRow)) << "the key menu opened";
        std::vector<std::string> rows;
        for (unsigned id : { 600u, 601u, 602u, 603u, 604u, 0u })
            rows.push_back(shown.menuItems.contains(id) ? shown.menuItems.at(id).text : "(missing)");
        EXPECT_EQ(rows, (std::vector<std::string> { "System Commands", "Multimedia", "Macro", "Mouse Function",
                            "Key Commands", "Default" }));

        HoverOver(shown.menuItems.at(kMultimediaRow));
        shown = driver.WaitUntil([](const ShownDriver& s) { return s.menuItems.contains(kVolumeUp); });
        ASSERT_TRUE(shown.menuItems.contains(kVolumeUp)) << "the multimedia sub-menu opened";
        EXPECT_EQ(shown.menuItems.at(kVolumeUp).text, "Volume+");
        Shoot(shown, "vantordriver_" + std::string(model.type) + "_key_menu_multimedia.png");

        const size_t reportsBefore = TracedReports(run.trace).size();
        const size_t featuresBefore = TracedReports(run.trace, { "set-feature" }).size();
        ClickAt(shown.menuItems.at(kVolumeUp));
        shown = driver.WaitUntil([](const ShownDriver& s) {
            return !s.toasts.empty() && s.toasts.back() == "Set Successful!" && s.menuItems.empty();
        });
        ASSERT_FALSE(shown.toasts.empty());
        EXPECT_EQ(shown.toasts.back(), "Set Successful!");
        EXPECT_TRUE(shown.menuItems.empty()) << "the choice closed the menus";
        EXPECT_EQ(shown.keys.at(kKeyA).text, "Volume+") << "the key shows its function";
        EXPECT_TRUE(model.sent(run.trace, std::string(model.type) == "301" ? featuresBefore : reportsBefore))
            << "the keyboard received Volume+ in its key table";
        const KeyAssignmentRecord stored = StoredAssignment(run.data, model.store, kKeyA);
        EXPECT_EQ(stored.macroType, 601);
        EXPECT_EQ(stored.macroValue, static_cast<int>(kVolumeUp));
        EXPECT_EQ(stored.macroDesc, "Volume+");
    }
}

// The key-capture pop-up beside "Key Commands": the keys pressed in it follow its rules
// (the later modifier wins, releases count like presses), and OK stores and sends them.
TEST_F(DriverWindowTest, KeyCaptureTakesTheKeysPressedAndOkSendsThemToTheKey)
{
    static constexpr unsigned kKeyF = 0x09;
    static constexpr unsigned kKeyCommandsRow = 604;
    static constexpr unsigned kCaptureEdit = 31;
    static constexpr unsigned kOkButton = 34;
    const std::string trace = m_home.Dir() / "trace.txt";
    const std::string data = m_home.Dir() / "data/";
    DriverUnderTest driver(m_home.Dir().Path(), { "--demo=201", "--trace", trace, "--data-dir", data, "--lang", "1033" });
    ShownDriver shown = WaitForWindow(driver);
    ClickKey(shown, kKeyF);
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.menuItems.contains(kKeyCommandsRow); });
    ASSERT_TRUE(shown.menuItems.contains(kKeyCommandsRow));
    HoverOver(shown.menuItems.at(kKeyCommandsRow));
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.menuItems.contains(kOkButton); });
    ASSERT_TRUE(shown.menuItems.contains(kOkButton)) << "the capture pop-up opened beside the row";
    EXPECT_EQ(shown.menuItems.at(32).text, "Please enter the keyboard keys");

    ClickAt(shown.menuItems.at(kCaptureEdit));
    ASSERT_TRUE(m_screen.KeysGoTo(m_window, OnScreen::RectOf(shown.menuItems.at(kCaptureEdit))));
    // Shift, Ctrl and B go down, then up the other way round: Shift is the last modifier.
    m_desktop.PressWithShiftAndControl("b");
    shown = driver.WaitUntil([](const ShownDriver& s) {
        return s.menuItems.contains(kCaptureEdit) && s.menuItems.at(kCaptureEdit).text == "Shift + B";
    });
    ASSERT_TRUE(shown.menuItems.contains(kCaptureEdit));
    EXPECT_EQ(shown.menuItems.at(kCaptureEdit).text, "Shift + B");
    Shoot(shown, "vantordriver_201_key_capture.png");

    const size_t reportsBefore = TracedReports(trace).size();
    ClickAt(shown.menuItems.at(kOkButton));
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.keys.at(kKeyF).text == "Shift+B"; });
    EXPECT_EQ(shown.keys.at(kKeyF).text, "Shift+B");
    EXPECT_FALSE(shown.menuItems.contains(kOkButton)) << "the pop-up closed";
    EXPECT_EQ(shown.toasts.back(), "Set Successful!");

    // The QT80's key table carries a key command as (0x20, modifier bits, usage).
    EXPECT_TRUE(SentSince(trace, reportsBefore, { 0x20, 0x02, 0x05 })) << "the keyboard received Shift+B for the key";
    const KeyAssignmentRecord stored = StoredAssignment(data, "VantorQT80", kKeyF);
    EXPECT_EQ(stored.macroType, 604);
    EXPECT_EQ(stored.macroValue, 0x05);
    EXPECT_EQ(stored.macroValue2, 0xE1);
}

// A macro recorded from typing with pauses, one delay edited in the list, saved, and
// bound to a key through the macro pop-up: the QT80 gets the macro area with the
// recorded and the edited delays, and the key's entry.
TEST_F(DriverWindowTest, RecordedMacroIsSavedBoundToAKeyAndSentWithItsDelays)
{
    static constexpr unsigned kKeyG = 0x0A;
    static constexpr unsigned kMacroRow = 602;
    static constexpr unsigned kNameEdit = 32;
    static constexpr unsigned kStepList = 33;
    static constexpr unsigned kRecordButton = 34;
    static constexpr unsigned kSaveButton = 46;
    const std::string trace = m_home.Dir() / "trace.txt";
    const std::string data = m_home.Dir() / "data/";
    DriverUnderTest driver(m_home.Dir().Path(), { "--demo=201", "--trace", trace, "--data-dir", data, "--lang", "1033" });
    ShownDriver shown = WaitForWindow(driver);
    Click(shown, 118); // "Create Macro"
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.editorItems.contains(kRecordButton); });
    ASSERT_TRUE(shown.editorItems.contains(kRecordButton)) << "the macro editor opened";
    shown = TypeInto(driver, kNameEdit, "Greeting");

    // While recording the editor holds the keyboard; Escape ends the recording and lets go.
    const ShownArea record = shown.editorItems.at(kRecordButton);
    ClickAt(record);
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.editorItems.at(kRecordButton).text == "Stop"; });
    ASSERT_EQ(shown.editorItems.at(kRecordButton).text, "Stop");
    EXPECT_FALSE(m_desktop.KeyboardGrabbable()) << "the recorder has the keyboard";
    m_desktop.Press("Escape");
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.editorItems.at(kRecordButton).text == "Record"; });
    EXPECT_EQ(shown.editorItems.at(kRecordButton).text, "Record");
    EXPECT_TRUE(m_desktop.KeyboardGrabbable()) << "Escape let the keyboard go";
    EXPECT_TRUE(shown.editorRows.empty()) << "Escape is not a step";

    ClickAt(record);
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.editorItems.at(kRecordButton).text == "Stop"; });
    ASSERT_EQ(shown.editorItems.at(kRecordButton).text, "Stop");
    for (const char* letter : { "a", "b", "c" }) {
        m_desktop.Type(letter);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    ClickAt(record);
    shown = driver.WaitUntil([](const ShownDriver& s) {
        return s.editorItems.at(kRecordButton).text == "Record" && s.editorRows.size() >= 11;
    });
    ASSERT_EQ(shown.editorRows.size(), 11u) << "three presses, three releases and the five pauses between them";
    EXPECT_TRUE(m_desktop.KeyboardGrabbable()) << "stopping let the keyboard go";
    EXPECT_EQ(shown.editorRows[0], "1  Keyboard Down (A)");
    EXPECT_EQ(shown.editorRows[2], "3  Keyboard Up (A)");
    EXPECT_EQ(shown.editorRows[10], "11  Keyboard Up (C)");
    const auto delayOf = [](const std::string& row) { return std::stoi(row.substr(row.find('(') + 1)); };
    EXPECT_GE(delayOf(shown.editorRows[3]), 350) << shown.editorRows[3] << ": the pause after A";
    EXPECT_LT(delayOf(shown.editorRows[3]), 3000) << shown.editorRows[3];

    // The pause after B's release becomes 250 ms. The list follows the recording to its
    // end: of its eleven 30-pixel rows the last seven fill it, so row 8 is the fourth seen.
    const ShownArea list = shown.editorItems.at(kStepList);
    const std::optional<ScreenRect> editor = m_desktop.WindowAt((list.left + list.right) / 2, (list.top + list.bottom) / 2);
    ASSERT_TRUE(editor.has_value());
    m_desktop.DoubleClick(list.left + 120, list.top + 3 * 30 + 15);
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.editorRowAreas.size() > 7 && s.editorRowAreas[7].editing; });
    ASSERT_TRUE(shown.editorRowAreas.size() > 7 && shown.editorRowAreas[7].editing) << "row 8 opened for editing";
    ASSERT_TRUE(m_screen.KeysGoTo(m_window, OnScreen::RectOf(list)));
    m_desktop.Press("a", true);
    m_desktop.Type("250");
    m_desktop.Press("Return");
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.editorRows.size() > 7 && s.editorRows[7] == "8  Delay (250)"; });
    ASSERT_GT(shown.editorRows.size(), 7u);
    EXPECT_EQ(shown.editorRows[7], "8  Delay (250)");
    const int pauseAfterA = delayOf(shown.editorRows[3]);

    // The list's menu: a delay inserted after C's release, then the pause between C's
    // press and release deleted.
    static constexpr unsigned kInsertDelay = 1001;
    static constexpr unsigned kDeleteStep = 1002;
    const auto rightClickRow = [&](size_t row) {
        ASSERT_LT(row, shown.editorRowAreas.size());
        const ShownArea& area = shown.editorRowAreas[row];
        ASSERT_TRUE(area.top >= list.top && area.bottom <= list.bottom) << "row " << row + 1 << " is in sight";
        ASSERT_TRUE(m_screen.Over(m_window, OnScreen::RectOf(area)));
        m_desktop.RightClick(area.left + 120, (area.top + area.bottom) / 2);
        shown = driver.WaitUntil([](const ShownDriver& s) { return s.menuItems.contains(kInsertDelay); });
    };
    rightClickRow(10);
    ASSERT_TRUE(shown.menuItems.contains(kInsertDelay)) << "the step menu opened";
    EXPECT_EQ(shown.menuItems.at(kInsertDelay).text, "Insert Delay");
    ASSERT_TRUE(shown.menuItems.contains(kDeleteStep));
    EXPECT_EQ(shown.menuItems.at(kDeleteStep).text, "Delete");
    Shoot(shown, "vantordriver_201_macro_step_menu.png");
    ClickAt(shown.menuItems.at(kInsertDelay), editor);
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.editorRows.size() == 12 && s.menuItems.empty(); });
    ASSERT_EQ(shown.editorRows.size(), 12u);
    EXPECT_EQ(shown.editorRows[11], "12  Delay (100)");
    rightClickRow(9);
    ASSERT_TRUE(shown.menuItems.contains(kDeleteStep));
    ClickAt(shown.menuItems.at(kDeleteStep), editor);
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.editorRows.size() == 11 && s.menuItems.empty(); });
    ASSERT_EQ(shown.editorRows.size(), 11u);
    EXPECT_EQ(std::vector(shown.editorRows.begin() + 8, shown.editorRows.end()),
        (std::vector<std::string> { "9  Keyboard Down (C)", "10  Keyboard Up (C)", "11  Delay (100)" }));
    // The shot also lets the closed menu leave the screen before the next click.
    Shoot(shown, "vantordriver_201_macro_editor.png");

    ClickAt(shown.editorItems.at(kSaveButton));
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.editorItems.empty() && s.listRows.contains(117); });
    EXPECT_TRUE(shown.editorItems.empty()) << "Save closed the editor";
    EXPECT_EQ(shown.listRows[117], std::vector<std::string> { "Greeting" }) << "the page's macro list has it";
    Shoot(shown, "vantordriver_201_macro_list.png");

    // Bind it to G through the key menu's macro pop-up.
    ClickKey(shown, kKeyG);
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.menuItems.contains(kMacroRow); });
    ASSERT_TRUE(shown.menuItems.contains(kMacroRow));
    HoverOver(shown.menuItems.at(kMacroRow));
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.menuItems.contains(31) && s.menuItems.contains(32); });
    ASSERT_TRUE(shown.menuItems.contains(31)) << "the macro pop-up opened";
    EXPECT_EQ(shown.menuItems.at(32).text, "Create Macro");
    Shoot(shown, "vantordriver_201_macro_popup.png");
    const ShownArea macros = shown.menuItems.at(31);
    const size_t reportsBefore = TracedReports(trace).size();
    // The list's first row.
    ClickAt(ScreenRect { macros.left, macros.top + 8, macros.right, macros.top + 28 });
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.keys.at(kKeyG).text == "Greeting"; });
    EXPECT_EQ(shown.keys.at(kKeyG).text, "Greeting");
    EXPECT_EQ(shown.toasts.back(), "Set Successful!");

    // The macro area's records (delay, kind, usage): A's release with the recorded pause
    // after it, B's release with the edited one.
    const auto sent = [&](int delay, uint8_t kind, uint8_t usage) {
        return SentSince(trace, reportsBefore, { static_cast<uint8_t>(delay & 0xFF), static_cast<uint8_t>(delay >> 8), kind, usage });
    };
    EXPECT_TRUE(sent(pauseAfterA, 0x0A, 0x04)) << "A's release with the " << pauseAfterA << " ms recorded after it";
    EXPECT_TRUE(sent(250, 0x0A, 0x05)) << "B's release with the 250 ms edited after it";
    EXPECT_TRUE(sent(0, 0x8A, 0x06)) << "C's press with its pause deleted";
    EXPECT_TRUE(sent(100, 0x0A, 0x06)) << "C's release with the inserted delay";

    ConfigDB store;
    ASSERT_TRUE(store.OpenStore(data, "VantorQT80"));
    std::vector<MacroRecord> stored;
    store.ListMacros(stored);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].name, "Greeting");
    std::vector<MacroEventRecord> steps;
    store.ListMacroEvents(stored[0].macroId, steps);
    ASSERT_EQ(steps.size(), 11u);
    EXPECT_EQ(steps[3].value, pauseAfterA);
    EXPECT_EQ(steps[7].value, 250);
    EXPECT_EQ(steps[10].value, 100);
    const KeyAssignmentRecord bound = StoredAssignment(data, "VantorQT80", kKeyG);
    EXPECT_EQ(bound.macroType, 602);
    EXPECT_EQ(bound.macroValue, stored[0].macroId);
}

// The H70 plays at most 32 key events per macro: seventeen letters typed (34 events)
// are refused with the message, the editor stays open with them and nothing is stored.
TEST_F(DriverWindowTest, AMacroTooLongForTheH70IsRefusedWithItsMessageAndTheEditorKeepsIt)
{
    static constexpr unsigned kNameEdit = 32;
    static constexpr unsigned kRecordButton = 34;
    static constexpr unsigned kSaveButton = 46;
    const std::string data = m_home.Dir() / "data/";
    DriverUnderTest driver(m_home.Dir().Path(), { "--demo=301", "--data-dir", data, "--lang", "1033" });
    ShownDriver shown = WaitForWindow(driver);
    Click(shown, 118); // "Create Macro"
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.editorItems.contains(kRecordButton); });
    ASSERT_TRUE(shown.editorItems.contains(kRecordButton)) << "the macro editor opened";
    shown = TypeInto(driver, kNameEdit, "Long");
    ClickAt(shown.editorItems.at(kRecordButton));
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.editorItems.at(kRecordButton).text == "Stop"; });
    m_desktop.Type("abcdefghijklmnopq");
    ClickAt(shown.editorItems.at(kRecordButton));
    shown = driver.WaitUntil([](const ShownDriver& s) { return s.editorItems.at(kRecordButton).text == "Record"; });
    ASSERT_GE(shown.editorRows.size(), 34u) << "seventeen presses and releases";

    ClickAt(shown.editorItems.at(kSaveButton));
    const std::string message = "The macro is too long for the keyboard!";
    shown = driver.WaitUntil([&](const ShownDriver& s) { return !s.toasts.empty() && s.toasts.back() == message; });
    ASSERT_FALSE(shown.toasts.empty());
    EXPECT_EQ(shown.toasts.back(), message);
    Shoot(shown, "vantordriver_301_macro_too_long.png");
    EXPECT_TRUE(shown.editorItems.contains(kSaveButton)) << "the editor stays open";
    EXPECT_GE(shown.editorRows.size(), 34u) << "with the recorded steps";
    ConfigDB store;
    ASSERT_TRUE(store.OpenStore(data, "VantorQT70"));
    std::vector<MacroRecord> macros;
    EXPECT_EQ(store.ListMacros(macros), 0) << "nothing stored";
}

} // namespace

// The main window on the headless back end over an emulated keyboard: the controls of
// every model at their places, the page tabs, re-titling, and what a click on a mode
// button or a game lock does to the keyboard.
#include "tests/app/StoredLightColours.h"
#include "tests/app/VantorDlgFixture.h"
#include "vantordriver/app/CustomLightDlg.h"
#include "vantordriver/app/CustomLightPageUi.h"
#include "vantordriver/app/LightModeButtons.h"
#include "vantordriver/app/VantorDlg.h"
#include "vantordriver/app/VantorMacroDlg.h"
#include "vantordriver/keys/MacroEditing.h"
#include "vantordriver/lighting/LightModeCatalog.h"
#include "platform/core/Files.h"
#include "platform/core/KnownFolders.h"
#include "platform/ui/InputSimulator.h"
#include "platform/ui/WindowSystem.h"
#include "platform/ui/headless/HeadlessScreen.h"
#include "zkui/controls/base/MControlFont.h"
#include "zkui/controls/button/CSelectButton.h"
#include "zkui/controls/button/CSwitchButton.h"
#include "zkui/controls/button/LightModeButton.h"
#include "zkui/controls/edit/MEdit.h"
#include "zkui/controls/keyboard/VantorKeyboardCtrl.h"
#include "zkui/controls/list/CRecordList.h"
#include "zkui/controls/list/UserLightListBox.h"
#include "zkui/controls/list/ZKListBox.h"
#include "zkui/core/ControlNotify.h"
#include "zkui/core/PaintManager.h"
#include "zkui/render/MRender.h"
#include "zkui/render/SkinPrefetch.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

namespace Ui = Platform::Ui;
using namespace ZKUI;

namespace {

// Window width and height, and half the width; the model-plate controls 40 to 42 are centred on h.
constexpr int c = VantorDlg::kWidth;
constexpr int d = VantorDlg::kHeight;
constexpr int h = c / 2;

// Where the window layout puts each control that every model shows.
const std::map<unsigned, CRect> kFixedRects = {
    { 30, { 0, 0, c, d } },
    { 31, { c - 30, 12, c - 14, 28 } },
    { 32, { c - 58, 12, c - 42, 28 } },
    { 33, { c - 86, 12, c - 70, 28 } },
    { 34, { c - 114, 12, c - 98, 28 } },
    { 36, { 5, 2, 94, 40 } },
    { 37, { 94, 2, 95, 40 } },
    { 38, { 95, 2, 195, 40 } },
    { 40, { h - 110, 400, h + 110, 452 } },
    { 41, { h - 110, 400, h + 110, 452 } },
    { 42, { h - 110, 400, h + 110, 452 } },
    { 43, { 10, 130, 170, 160 } },
    { 44, { 10, 162, 170, 192 } },
    { 45, { 10, 194, 170, 224 } },
    { 46, { 10, 226, 170, 256 } },
    { 47, { 10, 258, 170, 288 } },
    { 53, { 160, 500, 460, 501 } },
    { 54, { 610, 500, 910, 501 } },
    { 55, { 465, 485, 605, 515 } },
    { 117, { 20, 490, 250, 665 } },
    { 118, { 26, 670, 266, 706 } },
    { 119, { 20, 490, 250, 665 } },
    { 120, { 80, 510, 225, 540 } },
    { 121, { 225, 510, 260, 540 } },
    { 122, { 80, 570, 200, 600 } },
    { 123, { 225, 570, 260, 600 } },
    { 124, { 80, 605, 200, 635 } },
    { 125, { 225, 605, 260, 635 } },
    { 126, { 80, 640, 200, 670 } },
    { 127, { 225, 640, 260, 670 } },
};

// Looks controls up by id on the window or on any page, reads their state, clicks them through the
// input simulator and reads the controller's stored settings.
class VantorDlgTest : public VantorDlgFixture {
protected:
    // The window as the program opens it, with a keyboard of the type plugged in (none
    // for 0).
    VantorDlg& Open(int deviceType)
    {
        // With 0 nothing is plugged in, so the window opens with no keyboard present.
        if (deviceType)
            Plug(deviceType);
        return OpenWindow();
    }

    // A click in the middle of a control, as the pointer makes it.
    void ClickOn(unsigned id)
    {
        MControl* control = Find(id);
        ASSERT_NE(control, nullptr) << "control " << id;
        Ui::RECT window {};
        m_dialog->GetWindowRect(&window);
        const CRect rect = control->GetRect();
        // Control rects are in window coordinates, so the window's screen origin is added. For
        // example, a control at (10,130)-(170,160) in a window at (100,50) is clicked at
        // (190,195).
        Ui::Input().Click({ window.left + (rect.left + rect.right) / 2, window.top + (rect.top + rect.bottom) / 2 });
        Pump();
    }

    MControl* Find(unsigned id)
    {
        if (MControl* control = m_dialog->GetControl(id))
            return control;
        // Controls the window does not hold directly are searched page by page from 1 to
        // kPageCount, so controls on hidden pages are found too. The result is null when no
        // control has the id.
        for (int page = 1; page <= PageSet::kPageCount; ++page)
            for (MControl* control : m_dialog->Pages().ControlsOf(page))
                if (control->GetControlID() == id)
                    return control;
        return nullptr;
    }
    bool Shown(unsigned id)
    {
        MControl* control = Find(id);
        // A control on a hidden page is itself visible but has a hidden parent, so it reads as not
        // shown.
        return control && control->IsVisible() && control->IsParentVisible();
    }
    std::string Title(unsigned id)
    {
        auto* titled = dynamic_cast<MControlFont*>(Find(id));
        return titled ? titled->GetTitle() : "<none>";
    }
    int Checked(unsigned id)
    {
        // The three checkable kinds are tried in turn; -1 marks a control that is none of them, or
        // is missing.
        if (auto* tab = dynamic_cast<CSelectButton*>(Find(id)))
            return tab->GetCheck();
        if (auto* toggle = dynamic_cast<CSwitchButton*>(Find(id)))
            return toggle->GetCheck();
        if (auto* radio = dynamic_cast<LightModeButton*>(Find(id)))
            return radio->GetCheck();
        return -1;
    }

    std::string Stored(int profile, const std::string& key)
    {
        std::string value;
        // A key the store lacks leaves value as the empty string.
        m_dialog->Controller().Store().GetConfig(profile, key, value);
        return value;
    }
};

TEST_F(VantorDlgTest, EveryModelGetsTheWindowsControlsAtTheirPlacesAndItsOwnTitleRowAndModeButtons)
{
    // Each model gets a fresh window, destroyed at the end of its iteration so the next Open
    // builds a new one.
    for (int deviceType : { 101, 102, 103, 201, 206, 301 }) {
        SCOPED_TRACE(deviceType);
        VantorDlg& dialog = Open(deviceType);
        ASSERT_TRUE(dialog.Controller().DevicePresent());
        for (const auto& [id, rect] : kFixedRects) {
            MControl* control = Find(id);
            ASSERT_NE(control, nullptr) << "control " << id;
            EXPECT_EQ(control->GetRect(), rect) << "control " << id;
        }
        EXPECT_EQ(Find(35)->GetRect(), CRect(c - 142, 12, c - 126, 28)) << "firmware button beside the language button";
        ASSERT_NE(Find(39), nullptr);
        EXPECT_GT(Find(39)->GetRect().Width(), 400) << "the keyboard picture where the layout file puts it";
        // Every model creates both buttons, but only 101 shows the firmware button, and only 102
        // and 301 show the profile button.
        EXPECT_EQ(Shown(35), deviceType == 101) << "firmware button";
        EXPECT_EQ(Shown(38), deviceType == 102 || deviceType == 301) << "profile button";

        const auto modes = LightModesOf(deviceType);
        int made = 0;
        // The whole mode-id range is counted, so a family with fewer modes must leave the rest of
        // the range uncreated.
        for (unsigned id = kFirstLightModeControl; id <= kLastLightModeControl; ++id)
            made += Find(id) != nullptr;
        EXPECT_EQ(made, static_cast<int>(modes.size())) << "only the family's mode buttons";
        for (const LightModeButtons::Placement& placement : LightModeButtons::Layout(deviceType))
            EXPECT_EQ(Find(placement.mode->controlId)->GetRect(), placement.rect);
        // The first button of each family, and the first row's swap where it has one.
        const int firstRow = deviceType == 201 || deviceType == 206 ? 525 : 535;
        // Families 201 and 206 start their grid 10 pixels higher; each button is 160 wide and 26
        // high.
        EXPECT_EQ(Find(modes[0].controlId)->GetRect(), CRect(220, firstRow, 380, firstRow + 26));
        const bool swapped = deviceType == 101 || deviceType == 102 || deviceType == 103;
        EXPECT_EQ(Find(modes[1].controlId)->GetRect().left, swapped ? 560 : 390) << "mode 2";
        // Rows are 35 apart with four buttons each. With 9 modes the last button sits in row
        // (9-1)/4 = 2, at firstRow + 70.
        EXPECT_EQ(Find(modes.back().controlId)->GetRect().top, firstRow + (static_cast<int>(modes.size()) - 1) / 4 * 35);

        // Page 1 is the starting page, so its tab 43 is checked and the controls of other pages
        // are hidden.
        EXPECT_TRUE(Shown(118)) << "page 1 shows";
        EXPECT_FALSE(Shown(55)) << "the other pages are hidden";
        EXPECT_FALSE(Shown(123));
        EXPECT_EQ(Checked(43), 1);
        dialog.DestroyWindow();
        m_dialog.reset();
    }
}

// The tray's Exit and another program's exit request end the program: the window goes
// and with it the modal loop the program runs it in. Only the request's own lParam counts.
TEST_F(VantorDlgTest, TheTraysExitAndTheExitRequestCloseTheWindowOtherRequestsDoNot)
{
    // Each case opens a fresh window, posts one message and checks whether the window survived.
    const struct {
        const char* what;
        Ui::UINT message;
        Ui::WPARAM wParam;
        Ui::LPARAM lParam;
        bool closes;
    } cases[] = {
        { "tray Exit", Ui::WM_COMMAND, VantorDlg::ID_TRAY_EXIT, 0, true },
        { "exit request", VantorDlg::UM_EXITAPP, 0, VantorDlg::kExitRequest, true },
        { "exit request, other lParam", VantorDlg::UM_EXITAPP, 0, VantorDlg::kExitRequest + 1, false },
        { "exit request, no lParam", VantorDlg::UM_EXITAPP, 0, 0, false },
        { "another command", Ui::WM_COMMAND, VantorDlg::ID_TRAY_EXIT + 1, 0, false },
    };
    for (const auto& request : cases) {
        SCOPED_TRACE(request.what);
        VantorDlg& window = Open(201);
        ASSERT_TRUE(window.Controller().DevicePresent());
        // The message is posted, not sent, so it is handled inside Pump, the way the program's own
        // loop would handle it.
        Ui::PostMessage(window.GetSafeHwnd(), request.message, request.wParam, request.lParam);
        Pump();
        EXPECT_EQ(Ui::IsWindow(window.GetSafeHwnd()), !request.closes);
        // The exit code stays 0 whether the window closed or not.
        EXPECT_EQ(window.ExitCode(), 0);
        // A window that stayed open is destroyed here; one that closed is not destroyed a second
        // time.
        if (Ui::IsWindow(window.GetSafeHwnd()))
            window.DestroyWindow();
        m_dialog.reset();
    }
}

// The battery text shares the model plate: hovering it hides the title on the models
// with a battery, leaving shows it again; the H70 keeps its title.
TEST_F(VantorDlgTest, HoveringTheBatteryTextHidesTheModelTitleOnBatteryModels)
{
    // Type 201 hides the title while its plate is hovered; 301 keeps it.
    for (const auto& [type, hides] : { std::pair { 201, true }, std::pair { 301, false } }) {
        SCOPED_TRACE(type);
        VantorDlg& dialog = Open(type);
        Ui::RECT window {};
        dialog.GetWindowRect(&window);
        const CRect plate = Find(42)->GetRect();
        // The pointer goes to the centre of control 42; the second move, 20 pixels below its
        // bottom, leaves it.
        Ui::Input().MoveMouse({ window.left + plate.CenterPoint().x, window.top + plate.CenterPoint().y });
        Pump();
        EXPECT_EQ(Shown(41), !hides) << "over the battery";
        Ui::Input().MoveMouse({ window.left + plate.CenterPoint().x, window.top + plate.bottom + 20 });
        Pump();
        EXPECT_TRUE(Shown(41)) << "after leaving it";
    }
}

TEST_F(VantorDlgTest, ALanguageChangeReTitlesEveryTitledControlAndIsStored)
{
    // The window starts in English, so the first pick, Chinese, is a real change.
    SetUiLanguage(kLanguageEnglish);
    VantorDlg& dialog = Open(301);
    ASSERT_EQ(Title(36), "Reset");
    for (int lcid : { kLanguageChinese, kLanguageEnglish }) {
        // SendMessage returns only after the handler ran, so the titles can be read at once. The
        // lParam carries the language.
        Ui::SendMessage(dialog.GetSafeHwnd(), VantorDlg::UM_LANGUAGE_PICKED, MCTL_CLICKED, lcid);
        // Each pair is a control id and the text id it must show in the picked language.
        const std::pair<unsigned, int> titles[] = { { 36, 30 }, { 55, 200 }, { 43, 21 }, { 44, 22 }, { 45, 23 },
            { 46, 24 }, { 47, 25 }, { 38, 31 }, { 118, 350 }, { 120, 950 }, { 122, 951 }, { 124, 952 }, { 126, 953 } };
        for (const auto& [id, text] : titles)
            EXPECT_EQ(Title(id), GetTextIn(lcid, text)) << "control " << id << " in " << lcid;
        for (const LightModeEntry& mode : LightModesOf(301))
            EXPECT_EQ(Title(mode.controlId), GetTextIn(lcid, mode.textId)) << "mode button " << mode.controlId;
        EXPECT_EQ(ProgramSettings::ReadStoredLanguage(), lcid);
    }
    // After going back to English, the titles are checked against literal strings as well as
    // against the text table.
    EXPECT_EQ(Title(36), "Reset");
    EXPECT_EQ(Title(38), "Profile A");
}

TEST_F(VantorDlgTest, WithoutAKeyboardATabShowsTheConnectMessageAndStaysUnchecked)
{
    SetUiLanguage(kLanguageEnglish);
    VantorDlg& dialog = Open(0);
    ASSERT_FALSE(dialog.Controller().DevicePresent());
    EXPECT_TRUE(dialog.ToastHistory().empty()) << "a start without a keyboard is silent";
    // Tab 43, already checked, is clicked last. Even it raises the message, which the count of
    // three below confirms.
    for (unsigned tab : { 44u, 47u, 43u }) {
        ClickOn(tab);
        ASSERT_FALSE(dialog.ToastHistory().empty());
        EXPECT_EQ(dialog.ToastHistory().back(), "Please connect the device!") << "tab " << tab;
        // Tab 43 stays checked, the clicked tab never becomes checked, and the page stays at 1.
        EXPECT_EQ(Checked(tab), tab == 43 ? 1 : 0) << "tab " << tab;
        EXPECT_EQ(dialog.CurrentPage(), 1);
    }
    EXPECT_EQ(dialog.ToastHistory().size(), 3u);
    EXPECT_TRUE(Shown(118));
}

TEST_F(VantorDlgTest, TabsSwitchPagesAndTheLightAndConfigPagesReachTheKeyboard)
{
    VantorDlg& dialog = Open(301);
    // Tab 44 moves to page 2, which shows 55 and hides page 1's 118.
    ClickOn(44);
    EXPECT_EQ(dialog.CurrentPage(), 2);
    EXPECT_EQ(Checked(44), 1);
    EXPECT_EQ(Checked(43), 0);
    EXPECT_TRUE(Shown(55));
    EXPECT_FALSE(Shown(118));

    ClickOn(114); // "Rotating windmill"
    // One click must reach both the emulated keyboard's configuration byte 10 and profile 1's
    // stored "lightmode", with the same value 15.
    EXPECT_EQ(H70().config[10], 15) << "the keyboard shows the mode";
    EXPECT_EQ(Stored(1, "lightmode"), "15");
    EXPECT_EQ(Checked(114), 1);
    EXPECT_EQ(Checked(101), 0);

    ClickOn(47);
    EXPECT_TRUE(Shown(123));
    EXPECT_FALSE(Shown(114));
    // Each triple is a switch id, the configuration byte it sets and the stored key. Turning one
    // on must leave the ones set before it untouched.
    for (const auto& [id, byte, key] : { std::tuple { 123u, 15, "disable_win" }, std::tuple { 125u, 31, "disable_alttab" },
             std::tuple { 127u, 32, "disable_altf4" } }) {
        ClickOn(id);
        EXPECT_EQ(Checked(id), 1);
        EXPECT_EQ(H70().config[byte], 1) << "byte " << byte;
        EXPECT_EQ(Stored(1, key), "1");
    }
    // A second click turns switch 125 off; byte 15, set by switch 123, stays at 1.
    ClickOn(125);
    EXPECT_EQ(H70().config[31], 0) << "switched off again";
    EXPECT_EQ(H70().config[15], 1) << "the others stay";

    // Returning to page 2 must keep the mode checked there before.
    ClickOn(44);
    EXPECT_EQ(Checked(114), 1) << "the page comes back as it was left";
}

// The rules either side of the Light page's heading: the grey at a fifth of its strength
// over the background picture, one pixel high.
TEST_F(VantorDlgTest, TheLightPageDrawsItsRulesOverTheBackgroundPicture)
{
    VantorDlg& dialog = Open(301);
    // Paints the whole window into a fresh ARGB surface, so two states can be compared pixel by
    // pixel.
    const auto painted = [&] {
        Image surface = MRender::CreateARGB32Bitmap(c, d);
        dialog.GetPaintManager().PaintInto(surface, CRect(0, 0, c, d));
        return surface;
    };
    ClickOn(44);
    ASSERT_TRUE(Shown(53) && Shown(54));
    const Image lightPage = painted();
    // With both rules hidden, the paint gives the background alone, which the blend below starts
    // from.
    Find(53)->SetVisible(FALSE);
    Find(54)->SetVisible(FALSE);
    const Image withoutRules = painted();
    // The x values lie inside the two rules' spans, 160 to 460 and 610 to 910, including the last
    // columns 459 and 909.
    for (int x : { 160, 300, 459, 610, 760, 909 }) {
        SCOPED_TRACE(x);
        const ARGB background = MRender::GetPixel(withoutRules, x, 500);
        const ARGB rule = MRender::GetPixel(lightPage, x, 500);
        for (int shift : { 0, 8, 16 }) {
            const int under = (background >> shift) & 0xFF;
            // Grey 0x80 is laid at alpha 51 of 255 over each channel. Over 0xFF, for example, that
            // is (128*51 + 255*204)/255 = 229. The tolerance of 2 absorbs the renderer's rounding.
            const int expected = (0x80 * 51 + under * (255 - 51)) / 255;
            EXPECT_NEAR(static_cast<int>((rule >> shift) & 0xFF), expected, 2) << "channel at bit " << shift;
        }
        // Row 501 lies just below the rules' one-pixel rects, so it must equal the background
        // exactly.
        EXPECT_EQ(MRender::GetPixel(lightPage, x, 501), MRender::GetPixel(withoutRules, x, 501)) << "one pixel high";
    }
}

TEST_F(VantorDlgTest, AProfileChangeAppliesItAndProfileEIsOnlyShown)
{
    VantorDlg& dialog = Open(301);
    // Picking profile 2 titles the button with text 32, sets configuration byte 30 to 1 and stores
    // 2 as the current profile for type 301.
    Ui::SendMessage(dialog.GetSafeHwnd(), VantorDlg::UM_PROFILE_PICKED, MCTL_CLICKED, 2);
    EXPECT_EQ(Title(38), GetText(32));
    EXPECT_EQ(H70().config[30], 1) << "the keyboard is on profile B";
    EXPECT_EQ(ProgramSettings::ReadCurrentProfile(301), 2);

    // Profile 5 only raises toast text 40.
    Ui::SendMessage(dialog.GetSafeHwnd(), VantorDlg::UM_PROFILE_PICKED, MCTL_CLICKED, 5);
    EXPECT_EQ(dialog.ToastHistory().back(), GetText(40));
    EXPECT_EQ(H70().config[30], 1) << "nothing is sent for profile E: the keyboard stays on B";

    // A wParam of 1 in place of MCTL_CLICKED must change neither the keyboard nor the stored
    // profile.
    Ui::SendMessage(dialog.GetSafeHwnd(), VantorDlg::UM_PROFILE_PICKED, 1, 3);
    EXPECT_EQ(H70().config[30], 1) << "only a click of the menu changes the profile";
    EXPECT_NE(ProgramSettings::ReadCurrentProfile(301), 3);
}

TEST_F(VantorDlgTest, AnExportedLightComesBackAsASecondLightAndBadFilesChangeNothing)
{
    VantorDlg& dialog = Open(301);
    CustomLightPage& page = dialog.Controller().CustomLight();
    // Two keys are painted, so the light has exactly two coloured keys, which every comparison
    // below reuses.
    ASSERT_TRUE(page.PaintKeys({ { 0x14, 0x0000FF }, { 0x04, 0xFF0000 } }));
    const int firstId = page.SelectedLightId();
    const std::map<int, int> painted = StoredLightColours(dialog.Controller().Store(), firstId);
    ASSERT_EQ(painted.size(), 2u);

    CustomLightPageUi& ui = *dialog.CustomLightUi();
    std::string answer;
    std::vector<Platform::Ui::FileChoice> asked;
    // The chooser is replaced by a lambda that records each request and returns whatever answer
    // holds at that moment, so each step sets answer before it calls.
    ui.SetFileChooser([&](const Platform::Ui::FileChoice& choice) {
        asked.push_back(choice);
        return answer;
    });
    const std::string folder = m_home.Dir() / "exports";
    Platform::MakeDirectoryPath(folder);
    answer = folder;
    // Exporting row 0 asks once for a folder, starting in Documents, and returns the path of the
    // file it wrote.
    const std::string written = ui.ExportRow(0);
    ASSERT_FALSE(written.empty());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, Platform::Ui::FileChoiceKind::Folder);
    EXPECT_EQ(asked[0].startFolder, Platform::DocumentsFolder()) << "the chooser starts in Documents";

    answer = written;
    // Importing that file must give a new light id, ask with an XML filter, and copy both the
    // colours and the name. The selection stays on row 0.
    const int secondId = ui.ImportFile();
    ASSERT_GT(secondId, 0);
    EXPECT_EQ(asked.back().filterPattern, "*.xml");
    EXPECT_EQ(StoredLightColours(dialog.Controller().Store(), secondId), painted);
    UserLightListBox* list = ui.List();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(1), list->GetItemText(0)) << "the name comes with the file";
    EXPECT_EQ(list->GetCurSel(), 0) << "the imported light is not selected";

    // A cancelled chooser, a file that is gone, and one that is not a light: no new
    // light, and the stored ones keep their colours.
    const std::string notXml = m_home.Dir() / "exports/broken.xml";
    // The XML stops partway through an element.
    ASSERT_TRUE(Platform::WriteFileAtomically(notXml, "<profile><leditems><item key_value="));
    // Each bad answer must make ImportFile return 0, add no row and leave both stored lights'
    // colours unchanged.
    for (const std::string& bad : { std::string(), std::string(m_home.Dir() / "exports/gone.xml"), notXml }) {
        SCOPED_TRACE(bad);
        answer = bad;
        EXPECT_EQ(ui.ImportFile(), 0);
        EXPECT_EQ(list->GetItemCount(), 2);
        EXPECT_EQ(StoredLightColours(dialog.Controller().Store(), firstId), painted);
        EXPECT_EQ(StoredLightColours(dialog.Controller().Store(), secondId), painted);
    }
}

// The colour pop-up opens beside the pointer and, near the screen's right or bottom
// edge, on the other side of it, always whole on the work area (the headless screen:
// 1920 x 1080 with a 40-pixel panel at the bottom).
TEST_F(VantorDlgTest, TheColourPopUpOpensBesideThePointerAndStaysOnTheScreen)
{
    // Pop-up width and height; the expected corners below are computed from them.
    constexpr int w = CustomLightDlg::kWidth, ht = CustomLightDlg::kHeight;
    VantorDlg& dialog = Open(301);
    ClickOn(45);
    ASSERT_EQ(dialog.CurrentPage(), 3);
    VantorKeyboardCtrl* keyboard = dialog.KeyboardControl();
    ASSERT_NE(keyboard, nullptr);
    const auto keys = keyboard->GetKeyItems();
    // The key's rect is relative to the keyboard control, so the control's origin is added below
    // to get a window point.
    const auto keyA = std::ranges::find(keys, DWORD { 0x04 }, &KEY_INFO::keyValue);
    ASSERT_NE(keyA, keys.end());
    const CPoint inWindow(keyboard->GetRect().left + (*keyA)->rect.CenterPoint().x,
        keyboard->GetRect().top + (*keyA)->rect.CenterPoint().y);
    CustomLightPageUi& ui = *dialog.CustomLightUi();

    struct Case {
        CPoint pointer;
        CPoint popupAt;
    };
    // At (900,500) the pop-up opens 8 right and 12 down of the pointer. At x 1915 it would cross
    // the right edge, so it opens w + 8 to the left. At y 1035 it would cross into the panel, so
    // it opens ht + 12 above.
    for (const Case& c : { Case { { 900, 500 }, { 908, 512 } }, Case { { 1915, 500 }, { 1907 - w, 512 } },
             Case { { 900, 1035 }, { 908, 1023 - ht } }, Case { { 1915, 1035 }, { 1907 - w, 1023 - ht } } }) {
        SCOPED_TRACE(testing::Message() << "pointer " << c.pointer.x << ", " << c.pointer.y);
        // The window moves so that the key lies under the pointer.
        dialog.SetWindowPos(nullptr, c.pointer.x - inWindow.x, c.pointer.y - inWindow.y, 0, 0, Ui::SWP_NOSIZE | Ui::SWP_NOZORDER);
        Pump();
        // Clicking the key under the pointer opens the pop-up.
        Ui::Input().Click(c.pointer);
        Pump();
        ASSERT_TRUE(ui.PopupOpen());
        Ui::RECT popup {};
        ui.OpenWindows().front().window->GetWindowRect(&popup);
        EXPECT_EQ(CRect(popup), CRect(c.popupAt.x, c.popupAt.y, c.popupAt.x + w, c.popupAt.y + ht));
        // Each case closes its pop-up, so the next click opens a fresh one.
        ui.ClosePopup();
    }
}

} // namespace

namespace {

std::vector<std::string> RowsOf(ZKListBox* list)
{
    std::vector<std::string> rows;
    // A null list gives no rows, so a missing list compares as empty.
    for (int row = 0; list && row < list->GetItemCount(); ++row)
        rows.push_back(list->GetItemText(row));
    return rows;
}

TEST_F(VantorDlgTest, TheMacroListFollowsSavesAndItsDeleteButtonDeletesTheRowsMacro)
{
    VantorDlg& dialog = Open(101);
    auto* list = dynamic_cast<ZKListBox*>(Find(117));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(RowsOf(list).empty());
    std::vector<int> ids;
    for (const char* name : { "Alpha", "Beta", "Gamma" }) {
        MacroDraft draft;
        draft.name = name;
        // Each macro is a key down and a key up of 'A'. SaveMacro fills id with the stored macro's
        // id.
        draft.steps = { MakeMacroStep(2, 'A'), MakeMacroStep(3, 'A') };
        int id = 0;
        ASSERT_TRUE(dialog.Controller().SaveMacro(draft, id));
        ids.push_back(id);
    }
    EXPECT_EQ(RowsOf(list), (std::vector<std::string> { "Alpha", "Beta", "Gamma" })) << "each save shows at once";
    EXPECT_EQ(list->GetCurSel(), 0);

    // A delete-button press on row 2 (Gamma) must remove it from the store and the list, and move
    // the selection to the row above.
    dialog.OnMessage(117, MCTL_PRESSED, 2, ZKListBox::kOnDeleteButton);
    EXPECT_EQ(RowsOf(list), (std::vector<std::string> { "Alpha", "Beta" }));
    EXPECT_EQ(list->GetCurSel(), 1) << "the row above the deleted one";
    MacroRecord gone;
    EXPECT_FALSE(dialog.Controller().Store().GetMacro(ids[2], gone));
    EXPECT_FALSE(Qt70().macroArea.empty()) << "the QT70 was sent the macros that remain";

    // Row 7 does not exist, so the press changes nothing.
    dialog.OnMessage(117, MCTL_PRESSED, 7, ZKListBox::kOnDeleteButton); // no such row
    EXPECT_EQ(RowsOf(list).size(), 2u);
}

// The macro editor run as a person runs it, one action each time its window is idle.
class MacroEditorRun {
public:
    // Holds only a reference, so the editor must outlive every action queued through this run.
    explicit MacroEditorRun(VantorMacroDlg& editor) : m_editor(editor) {}

    // Screen point inside the control, (dx, dy) from its top left; the centre without.
    Ui::POINT At(unsigned id, std::optional<CPoint> offset = std::nullopt) const
    {
        Ui::RECT window {};
        m_editor.GetWindowRect(&window);
        const CRect rect = m_editor.GetControl(id)->GetRect();
        // Without an offset the point is half the control's size in, its centre. The control rect
        // plus the window's screen origin gives the screen point.
        const CPoint in = offset.value_or(CPoint(rect.Width() / 2, rect.Height() / 2));
        return { window.left + rect.left + in.x, window.top + rect.top + in.y };
    }
    // Queued actions run only once the editor's loop is idle, so a test queues all its steps
    // before calling Run.
    void Then(std::function<void()> action) { Ui::Headless()->WhenIdle(std::move(action)); }
    void Click(unsigned id, std::optional<CPoint> offset = std::nullopt, Ui::MouseButton button = Ui::MouseButton::Left)
    {
        // The point is computed when the action runs, so it follows the editor window wherever it
        // is by then.
        Then([=, this] { Ui::Input().Click(At(id, offset), button); });
    }
    // Clicks into the edit, takes back what it holds and types the text.
    void Fill(unsigned id, const std::string& text)
    {
        Click(id);
        Then([this, id, text] {
            auto* edit = dynamic_cast<MEdit*>(m_editor.GetControl(id));
            // Key 0xff08 is pressed once per character the edit holds, before typing. When the
            // control is not an MEdit, none is pressed.
            for (size_t i = edit ? edit->GetEditText().size() : 0; i > 0; --i)
                Ui::Input().PressKey(0xff08);
            for (char c : text)
                Ui::Input().PressKey(static_cast<unsigned char>(c));
        });
    }
    // Chooses an item of the step list's menu, open by now.
    void Choose(unsigned item)
    {
        Then([this, item] {
            // The centre of the shown item with that id is clicked; when no item matches, the
            // action clicks nothing.
            for (const MacroStepMenu::ShownItem& shown : m_editor.StepMenu().ShownItems())
                if (shown.id == item)
                    Ui::Input().Click({ (shown.screenRect.left + shown.screenRect.right) / 2,
                        (shown.screenRect.top + shown.screenRect.bottom) / 2 });
        });
    }
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        // A missing step list yields no rows.
        auto* list = dynamic_cast<CRecordList*>(m_editor.GetControl(VantorMacroDlg::kStepList));
        for (int row = 0; list && row < list->GetItemCount(); ++row)
            rows.push_back(list->GetItemText(row));
        return rows;
    }

private:
    VantorMacroDlg& m_editor;
};

TEST_F(VantorDlgTest, TheMacroEditorsFieldsKeepToTheirLimitsAndAnEmptyNameStoresNothing)
{
    VantorDlg& dialog = Open(201);
    struct Case {
        std::string name, times, delay; // as typed
        std::optional<std::tuple<std::string, int, int>> stored; // name, repeat, delay
    };
    // Case 1: a 125-character name is cut to 120, 256 repeats to 255 and a delay of 100000 to
    // 10000. Case 2: 0 repeats become 1 and a delay of 0 stays. Case 3: an empty name stores
    // nothing.
    const Case cases[] = {
        { std::string(125, 'n'), "256", "100000", std::tuple { std::string(120, 'n'), 255, 10000 } },
        { "m", "0", "0", std::tuple { std::string("m"), 1, 0 } },
        { "", "5", "5", std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size());
        std::vector<MacroRecord> before;
        // The count before the run lets the empty-name case show that nothing was added.
        const size_t storedBefore = static_cast<size_t>(dialog.Controller().Store().ListMacros(before));
        // Id 0 opens the editor on a new macro.
        VantorMacroDlg editor(dialog.Controller(), 0);
        MacroEditorRun run(editor);
        run.Fill(VantorMacroDlg::kNameEdit, c.name);
        run.Fill(VantorMacroDlg::kRepeatTimesEdit, c.times);
        run.Fill(VantorMacroDlg::kRepeatDelayEdit, c.delay);
        run.Click(VantorMacroDlg::kSaveButton);
        // Left in the queue when Save closed the editor; it then finds no editor.
        auto stillOpen = std::make_shared<std::optional<bool>>();
        // The pointer is shared with the queued action and set to null once Run returns. An action
        // that runs after Run ends then does nothing instead of touching a finished editor.
        auto running = std::make_shared<VantorMacroDlg*>(&editor);
        run.Then([stillOpen, running] {
            if (!*running)
                return;
            *stillOpen = Ui::IsWindow((*running)->GetSafeHwnd());
            // If Save left the editor open, it is cancelled so that Run returns.
            if (**stillOpen)
                (*running)->DoCancel();
        });
        // Run blocks in the editor's loop, which carries out the queued steps, and returns whether
        // a macro was saved.
        const bool saved = editor.Run(dialog.GetSafeHwnd());
        *running = nullptr;
        const bool openAfterSave = stillOpen->value_or(false);
        std::vector<MacroRecord> macros;
        dialog.Controller().Store().ListMacros(macros);
        if (!c.stored) {
            EXPECT_FALSE(saved);
            EXPECT_TRUE(openAfterSave) << "the editor waits for a name";
            EXPECT_EQ(macros.size(), storedBefore) << "nothing stored";
            continue;
        }
        EXPECT_TRUE(saved);
        ASSERT_FALSE(macros.empty());
        // The newest macro is the last one listed; name, repeat count and delay must be the
        // clamped values.
        EXPECT_EQ(std::tuple(macros.back().name, macros.back().playTimes, macros.back().delayTime), *c.stored);
    }
}

TEST_F(VantorDlgTest, TheStepListsMenuInsertsDelaysAndDeletesStepsThatSaveInTheirPlaces)
{
    VantorDlg& dialog = Open(201);
    MacroDraft draft;
    draft.name = "Tap";
    draft.steps = { MakeMacroStep(2, 'A'), MakeMacroStep(1, 50), MakeMacroStep(3, 'A') };
    int id = 0;
    ASSERT_TRUE(dialog.Controller().SaveMacro(draft, id));

    VantorMacroDlg editor(dialog.Controller(), id);
    MacroEditorRun run(editor);
    // Step rows are 30 pixels high; each right-click lands 15 pixels into the row, at x 120.
    const auto row = [](int index) { return CPoint(120, 30 * index + 15); };
    std::vector<std::vector<std::string>> seen;
    // Queues a snapshot of the rows, taken after every action queued before it.
    const auto look = [&] { run.Then([&] { seen.push_back(run.Rows()); }); };
    // Row 0's menu offers both items; Insert Delay puts a delay of 100 after row 0, as seen[0]
    // shows.
    run.Click(VantorMacroDlg::kStepList, row(0), Ui::MouseButton::Right);
    run.Then([&] {
        std::vector<std::string> items;
        for (const MacroStepMenu::ShownItem& item : editor.StepMenu().ShownItems())
            items.push_back(item.title);
        EXPECT_EQ(items, (std::vector<std::string> { "Insert Delay", "Delete" }));
    });
    run.Choose(MacroStepMenu::kInsertDelayItem);
    look();
    // After the insert, row index 2 is "Delay (50)"; deleting it leaves the three rows of seen[1].
    run.Click(VantorMacroDlg::kStepList, row(2), Ui::MouseButton::Right);
    run.Choose(MacroStepMenu::kDeleteStepItem);
    look();
    // Below the last row the menu only inserts, at the end.
    run.Click(VantorMacroDlg::kStepList, row(5), Ui::MouseButton::Right);
    run.Then([&] { EXPECT_EQ(editor.StepMenu().ShownItems().size(), 1u); });
    run.Choose(MacroStepMenu::kInsertDelayItem);
    look();
    run.Click(VantorMacroDlg::kSaveButton);
    // Save ends Run with true, and the store must then hold the steps exactly as last shown.
    EXPECT_TRUE(editor.Run(dialog.GetSafeHwnd()));

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], (std::vector<std::string> { "1  Keyboard Down (A)", "2  Delay (100)", "3  Delay (50)",
                           "4  Keyboard Up (A)" }));
    EXPECT_EQ(seen[1], (std::vector<std::string> { "1  Keyboard Down (A)", "2  Delay (100)", "3  Keyboard Up (A)" }));
    EXPECT_EQ(seen[2].back(), "4  Delay (100)");
    std::vector<MacroEventRecord> steps;
    dialog.Controller().Store().ListMacroEvents(id, steps);
    std::vector<std::pair<int, int>> stored;
    for (const MacroEventRecord& step : steps)
        stored.emplace_back(step.type, step.value);
    // The steps are stored as type and value pairs in list order, with both inserted delays at
    // 100.
    EXPECT_EQ(stored, (std::vector<std::pair<int, int>> { { 2, 'A' }, { 1, 100 }, { 3, 'A' }, { 1, 100 } }));
}

} // namespace

// The skins decoded ahead for the first frame are all the window needs until then: with
// them decoded and every skin file gone, no skin is missed (hidden pages included) and the
// window paints exactly as from the files.
TEST_F(VantorDlgTest, TheSkinsDecodedAheadAreAllTheFirstFrameNeeds)
{
    for (const int language : { kLanguageEnglish, kLanguageChinese }) {
        SCOPED_TRACE(language);
        SetUiLanguage(language);
        // Each language paints from its own copy of the skins in the home folder, so removing it
        // never touches SKIN_FOLDER.
        const std::filesystem::path skins = m_home.Dir() / "skins/";
        std::filesystem::remove_all(skins);
        std::filesystem::copy(SKIN_FOLDER, skins, std::filesystem::copy_options::recursive);
        PaintManager::SetSkinFolder(skins.string());
        // The window as created, before its first frame starts the controller.
        const auto firstFrame = [this] {
            VantorDlg dialog(m_devices, m_library, m_home.Dir() / "app/", EmulatedModels());
            EXPECT_TRUE(dialog.Create(nullptr, "VantorDlg", kShownStyle, 0, CRect(0, 0, c, d)));
            Image surface = MRender::CreateARGB32Bitmap(c, d);
            dialog.GetPaintManager().PaintInto(surface, CRect(0, 0, c, d));
            dialog.DestroyWindow();
            return surface;
        };
        const Image fromFiles = firstFrame();

        // Starts decoding the first frame's skins from the copy. The prefetch is optional so that
        // it can be reset after the second paint.
        std::optional<SkinPrefetch> prefetch(std::in_place, skins.string(), VantorDlg::FirstFrameSkins());
        EXPECT_FALSE(SkinPrefetch::Take(skins.string() + "none.png")) << "waits for the decoding";
        // With the folder emptied, any skin the first frame needs beyond the prefetch cannot load
        // and writes "cannot load" to stderr, which is captured.
        std::filesystem::remove_all(skins);
        std::filesystem::create_directory(skins);
        testing::internal::CaptureStderr();
        const Image decodedAhead = firstFrame();
        const std::string log = testing::internal::GetCapturedStderr();
        prefetch.reset();
        EXPECT_EQ(log.find("cannot load"), std::string::npos) << log;

        ASSERT_EQ(MRender::GetImageSize(decodedAhead), MRender::GetImageSize(fromFiles));
        // Flushing makes all pending drawing reach the pixel data. Stride times height covers
        // every row, padding included, of both equal-size surfaces.
        cairo_surface_flush(fromFiles.get());
        cairo_surface_flush(decodedAhead.get());
        const size_t bytes = static_cast<size_t>(cairo_image_surface_get_stride(fromFiles.get())) * d;
        EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(fromFiles.get()),
                      cairo_image_surface_get_data(decodedAhead.get()), bytes),
            0);
    }
    // Restores the suite's skin folder, which the loop pointed at the copy.
    PaintManager::SetSkinFolder(SKIN_FOLDER);
}

// The fonts loaded ahead for the first frame cover every text it shows: a text in a size
// not among them would have its fonts loaded on the UI thread while the user waits.
TEST_F(VantorDlgTest, TheFontsLoadedAheadAreAllTheFirstFrameWritesIn)
{
    for (const int language : { kLanguageEnglish, kLanguageChinese }) {
        SCOPED_TRACE(language);
        SetUiLanguage(language);
        VantorDlg dialog(m_devices, m_library, m_home.Dir() / "app/", EmulatedModels());
        ASSERT_TRUE(dialog.Create(nullptr, "VantorDlg", kShownStyle, 0, CRect(0, 0, c, d)));
        const std::vector<TextFont> ahead = VantorDlg::FirstFrameFonts();
        // A text counts as loaded ahead when one font matches its face, its font width taken as
        // the size, and its style.
        const auto loadedAhead = [&ahead](const MControlFont& text) {
            return std::any_of(ahead.begin(), ahead.end(), [&text](const TextFont& font) {
                return std::tie(font.face, font.size, font.style)
                    == std::tuple(text.GetTextFont(), text.GetFontWidth(), text.GetFontStyle());
            });
        };
        // Depth first; an invisible control is skipped with all its children, as the first frame
        // does not draw them.
        std::function<void(MControl*)> visit = [&](MControl* control) {
            if (!control->IsVisible())
                return;
            // Only controls with a non-empty title write text, so only they are checked.
            if (auto* text = dynamic_cast<MControlFont*>(control); text && !text->GetControlTitle().empty()) {
                EXPECT_TRUE(loadedAhead(*text)) << text->GetControlTitle() << " in " << text->GetTextFont() << " "
                                                << text->GetFontWidth();
            }
            for (MControl* child : control->GetControls())
                visit(child);
        };
        for (MControl* control : dialog.GetPaintManager().GetControls())
            visit(control);
        dialog.DestroyWindow();
    }
}

#include "vantordriver/app/VantorDlg.h"

#include "vantordriver/app/CustomLightDlg.h"
#include "vantordriver/app/CustomLightPageUi.h"
#include "vantordriver/app/MusicPageUi.h"
#include "vantordriver/app/NoSoundNotice.h"

#include "platform/core/KnownFolders.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/ShellOpen.h"
#include "platform/ui/PaintingWhileWaiting.h"
#include "platform/ui/WindowSystem.h"
#include "vantordriver/app/MenuCustomKeyDlg.h"
#include "vantordriver/app/MenuMacroDlg.h"
#include "vantordriver/app/VantorMacroDlg.h"
#include "vantordriver/device/DeviceList.h"
#include "vantordriver/keyboardview/KeyboardControlSink.h"
#include "vantordriver/lighting/LightModeCatalog.h"
#include "vantordriver/music/MusicPage.h"
#include "vantordriver/shell/ProgramSettings.h"
#include "vantordriver/shell/Texts.h"
#include "zkui/controls/button/CImageButton.h"
#include "zkui/controls/button/ProfileButton.h"
#include "zkui/controls/keyboard/VantorKeyboardCtrl.h"
#include "zkui/controls/menu/MenuWnd.h"
#include "zkui/controls/button/CSelectButton.h"
#include "zkui/controls/button/CSwitchButton.h"
#include "zkui/controls/text/MText.h"
#include "zkui/render/MRender.h"
#include "zkui/render/SkinPrefetch.h"

#include <utility>

namespace Ui = Platform::Ui;
using namespace ZKUI;

namespace {

constexpr const char* kLogArea = "VantorDriver";
constexpr const char* kInstanceProperty = "Vantor";
constexpr int kTextConnectDevice = 502;
constexpr int kCustomKeyPage = 1;
constexpr int kCustomLightPage = 3;
constexpr int kMusicPage = 4;
constexpr int kTextFirstProfile = 31;
constexpr const char* kMenuSkin = "img_menubkg.png";
constexpr int kMenuFrame = 30;
constexpr int kLanguageMenuWidth = 180;
constexpr int kProfileMenuWidth = 120;
constexpr const char* kQt70Updater = "Firmware/vantor_70_rgb_v1.15_202106";

// The keyboard picture's mode on each page: selection, or the colour display on the
// light editor and music pages.
constexpr int kPictureSelect = 1;
constexpr int kPictureColours = 3;
constexpr int kPictureModes[PageSet::kPageCount] = { kPictureSelect, kPictureSelect, kPictureColours,
    kPictureColours, kPictureSelect };

} // namespace

VantorDlg::VantorDlg(DeviceList& devices, LibraryContext& library, std::string applicationFolder,
    std::vector<ModelEntry> models)
    : m_controller(devices, library, *this, std::move(applicationFolder))
    , m_models(std::move(models))
    , m_keyboardAccess(m_controller, Platform::ApplicationFolder())
{
}

VantorDlg::~VantorDlg() = default;

void VantorDlg::AttachMusic(MusicPage& page) { m_musicUi = std::make_unique<MusicPageUi>(page); }

void VantorDlg::SetSoundCheck(std::function<bool()> capturing)
{
    m_noSound = std::make_unique<NoSoundNotice>(std::move(capturing));
}

int VantorDlg::OnInitDialog()
{
    MDialog::OnInitDialog();
    Ui::SetProp(GetSafeHwnd(), kInstanceProperty, 1);
    if (const Image icon = SkinPrefetch::TakeOrLoad(PaintManager::GetSkinFolder() + kIconSkin))
        SetIcon(icon.get());
    // A keyboard takes a while to receive a whole profile, and the UI thread is busy
    // meanwhile; the window shows first and the controller starts once its first frame
    // is on the screen (at once for a start in the tray, which paints nothing).
    if (!IsWindowVisible())
        ScheduleStart();
    return 1;
}

LRESULT VantorDlg::OnPaint()
{
    const LRESULT painted = MDialog::OnPaint();
    ScheduleStart();
    return painted;
}

void VantorDlg::ScheduleStart()
{
    if (m_startScheduled)
        return;
    m_startScheduled = true;
    Ui::PostMessageAfterFrame(GetSafeHwnd(), UM_START_CONTROLLER, 0, 0);
}

// Detection, the model and its profile applied, the poll started; a keyboard that is
// already plugged in is taken silently.
void VantorDlg::StartController()
{
    if (m_controllerStarted)
        return;
    m_controllerStarted = true;
    if (m_afterFirstFrame)
        std::exchange(m_afterFirstFrame, nullptr)();
    // The keyboard takes its profile paced over most of a second: the window paints
    // meanwhile, and what the user does waits until the keyboard has all of it.
    const Ui::PaintingWhileWaiting painting;
    m_controller.Start(std::move(m_models));
    PostMessageW(UM_OFFER_KEYBOARD_ACCESS);
}

LRESULT VantorDlg::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (const auto own = m_ownMessages.find(msg); own != m_ownMessages.end()) {
        own->second();
        return 0;
    }
    switch (msg) {
    case UM_START_CONTROLLER:
        StartController();
        return 0;
    case UM_OPEN_MENU:
        if (wParam == kKeyboardPicture)
            return OpenKeyMenu();
        return wParam == kLanguageButton ? OpenLanguageMenu() : OpenProfileMenu();
    case CustomKeyMenu::UM_KEY_MENU:
        m_keyMenu.OnMenuEvent(static_cast<unsigned>(wParam), static_cast<unsigned>(lParam));
        return 1;
    case MenuMacroDlg::UM_MACRO_CHOSEN:
        if (lParam > 0) {
            m_keyMenu.AssignMacro(static_cast<int>(lParam));
        } else {
            ClosePopups();
            OpenMacroEditor(0);
        }
        return 1;
    case UM_OPEN_MACRO_EDITOR:
        OpenMacroEditor(static_cast<int>(lParam));
        return 1;
    case UM_OFFER_KEYBOARD_ACCESS:
        // Nothing pops up from the tray at login: the offer waits until the window is
        // brought up. A keyboard found after the install is announced as any arriving
        // keyboard is.
        if (IsVisibleAndNotMinimised())
            m_keyboardAccess.Offer(GetSafeHwnd());
        return 1;
    case MenuCustomKeyDlg::UM_KEY_CAPTURED:
        m_keyMenu.OnKeysCaptured();
        return 1;
    case CustomKeyMenu::UM_KEY_SUBMENU:
        m_keyMenu.OnSubMenuEvent(static_cast<unsigned>(wParam), static_cast<unsigned>(lParam));
        return 1;
    case Ui::WM_COMMAND:
        if (wParam == ID_TRAY_EXIT) {
            RequestExit();
            return 0;
        }
        break;
    case UM_TRAYICON:
        if (lParam == Ui::WM_LBUTTONDOWN || lParam == Ui::WM_LBUTTONDBLCLK)
            ShowFromTray();
        return 0;
    case UM_EXITAPP:
        if (lParam == kExitRequest)
            RequestExit();
        return 0;
    case UM_LANGUAGE_PICKED:
        if (wParam == MCTL_CLICKED)
            ChangeLanguage(static_cast<int>(lParam));
        return 1;
    case CustomLightDlg::kColourChosen:
        return m_customLightUi ? m_customLightUi->OnColourChosen(static_cast<COLORREF>(lParam)) : 0;
    case CustomLightPageUi::kMenuMessage:
        return m_customLightUi ? m_customLightUi->OnMenuChoice(wParam, lParam) : 0;
    case CustomLightPageUi::kOpenMenuMessage:
        return m_customLightUi ? m_customLightUi->OpenMenu() : 0;
    case UM_PROFILE_PICKED:
        if (wParam == MCTL_CLICKED)
            ChangeProfile(static_cast<int>(lParam));
        return 1;
    default:
        break;
    }
    return MDialog::OnWindowMessage(msg, wParam, lParam);
}

LRESULT VantorDlg::OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam)
{
    // The picture reports every event; what a click on a key opens belongs to the key
    // menu and the colour pop-up.
    if (id == kKeyboardPicture) {
        if (code != MCTL_CLICKED)
            return 0;
        if (!m_controller.DevicePresent())
            return Toast(kTextConnectDevice), 0;
        ClosePopups();
        if (m_currentPage == kCustomLightPage && m_customLightUi)
            return m_customLightUi->OnKeyboardClick();
        // Like the title-row menus, the key menu opens once the click is over.
        if (m_currentPage == kCustomKeyPage)
            PostMessageW(UM_OPEN_MENU, kKeyboardPicture);
        return 0;
    }
    // On the models that show a battery, its text lies over the model title: the title
    // gives way while the pointer is over the battery.
    if (id == kBatteryText) {
        const int type = m_controller.DeviceType();
        if (m_modelLabel && code == MCTL_HOVER && (type == 101 || type == 201 || type == 206))
            m_modelLabel->SetVisible(lParam == 0);
        return 0;
    }
    if (m_musicUi && m_musicUi->OnControl(id, code))
        return 1;
    if (id == kUserLightList)
        return m_customLightUi ? m_customLightUi->OnListEvent(code, wParam, lParam) : 0;
    if (id == kMacroList) {
        if (const int macroId = m_macroList.OnEvent(code, wParam, lParam).editMacroId; macroId > 0)
            PostMessageW(UM_OPEN_MACRO_EDITOR, 0, macroId);
        return 1;
    }
    if (code != MCTL_CLICKED)
        return 0;
    switch (id) {
    case kCreateMacroButton:
        PostMessageW(UM_OPEN_MACRO_EDITOR, 0, 0);
        return 1;
    case kCloseButton:
        if (m_trayAvailable) {
            ShowWindow(Ui::SW_HIDE);
        } else {
            Platform::Log(Platform::LogLevel::Info, kLogArea,
                "no tray host is running: closing the window minimises it instead of hiding it");
            ShowWindow(Ui::SW_SHOWMINIMIZED);
        }
        return 1;
    case kMinimiseButton:
        ShowWindow(Ui::SW_SHOWMINIMIZED);
        return 1;
    // The menus open once the click that asked for them is over, so that the window's
    // own activation by that click does not close them again at once.
    case kLanguageButton:
        PostMessageW(UM_OPEN_MENU, kLanguageButton);
        return 1;
    case kProfileButton:
        PostMessageW(UM_OPEN_MENU, kProfileButton);
        return 1;
    case kConnectionButton:
        if (!m_controller.DevicePresent())
            Toast(kTextConnectDevice);
        return 1;
    case kFirmwareButton:
        if (!m_controller.DevicePresent())
            return Toast(kTextConnectDevice), 0;
        // The QT70's updater ships in the firmware folder; the program keeps running and
        // finds the keyboard again when the updater lets go of it.
        if (m_controller.DeviceType() == 101) {
            m_controller.Devices().CloseDevices();
            const std::string updater = Platform::JoinPath(Platform::ApplicationFolder(), kQt70Updater);
            if (!Platform::ShellOpen(updater))
                Platform::Log(Platform::LogLevel::Warning, kLogArea, "the firmware updater %s did not start",
                    updater.c_str());
        }
        return 1;
    case kResetButton:
        return m_controller.ResetConfiguration() ? 1 : 0;
    case kStartRunSwitch:
        ProgramSettings::SetAutostart(m_startRunSwitch && m_startRunSwitch->GetCheck(), Platform::ApplicationFolder());
        return 1;
    case kWinLockSwitch:
        return ToggleGameLock(GameLock::WindowsKey, m_winLockSwitch), 1;
    case kAltTabLockSwitch:
        return ToggleGameLock(GameLock::AltTab, m_altTabLockSwitch), 1;
    case kAltF4LockSwitch:
        return ToggleGameLock(GameLock::AltF4, m_altF4LockSwitch), 1;
    default:
        break;
    }
    if (id >= kFirstTab && id < kFirstTab + PageSet::kPageCount)
        return SwitchPage(static_cast<int>(id - kFirstTab + 1));
    if (id >= kFirstLightModeControl && id <= kLastLightModeControl)
        return m_controller.LightModes().ChooseButton(static_cast<int>(id)) ? 1 : 0;
    return 0;
}

// Every press in the window, also one on a control, first closes the open pop-ups.
LRESULT VantorDlg::OnLButtonDown(UINT, CPoint)
{
    ClosePopups();
    return 0;
}

void VantorDlg::ShowMusic(bool shown)
{
    if (!m_musicUi)
        return;
    m_musicUi->Show(shown);
    if (shown)
        MWindow::SetTimer(MusicPageUi::kOutputTimer, MusicPage::kOutputPeriodMs);
    else
        MWindow::KillTimer(MusicPageUi::kOutputTimer);
    if (shown && m_noSound)
        MWindow::SetTimer(NoSoundNotice::kCheckTimer, NoSoundNotice::kGraceMs);
    else
        MWindow::KillTimer(NoSoundNotice::kCheckTimer);
}

void VantorDlg::ClosePopups()
{
    m_keyMenu.Close();
    if (m_customLightUi)
        m_customLightUi->ClosePopup();
}

void VantorDlg::OnTimer(UINT id)
{
    if (id == MusicPageUi::kOutputTimer && m_musicUi) {
        m_musicUi->OnOutputTimer();
        return;
    }
    if (id == NoSoundNotice::kCheckTimer) {
        MWindow::KillTimer(NoSoundNotice::kCheckTimer);
        if (const NoSoundNotice::Message message = m_noSound ? m_noSound->MessageNow() : NoSoundNotice::Message();
            !message.text.empty())
            ShowMessage(message.text, message.width);
        return;
    }
    if (id == VantorController::kPollTimer || id == VantorController::kFirmwareTimer)
        m_controller.OnTimer(static_cast<int>(id));
}

void VantorDlg::CloseMainWindow()
{
    MWindow::KillTimer(VantorController::kPollTimer);
    DestroyWindow();
}

void VantorDlg::RequestExit()
{
    Platform::Log(Platform::LogLevel::Info, kLogArea, "ending on the user's request");
    m_exitCode = 0;
    MWindow::KillTimer(VantorController::kPollTimer);
    MWindow::KillTimer(VantorController::kFirmwareTimer);
    // Not DoClose: its close request has the tray callback's number, which this window
    // answers itself, so the window would stay. The close the request stands for ends
    // the modal loop with the same result.
    OnUserCloseWindow(Ui::IDCANCEL, 0);
}

int VantorDlg::SwitchPage(int page)
{
    if (page < 1 || page > PageSet::kPageCount)
        return 0;
    if (!m_controller.DevicePresent()) {
        if (page != kCustomKeyPage && m_tabs[page - 1])
            m_tabs[page - 1]->SetControlCheck(0);
        Toast(kTextConnectDevice);
        return 0;
    }
    if (page == m_currentPage)
        return 0;
    ClosePopups();
    if (CSelectButton* tab = m_tabs[m_currentPage - 1])
        tab->SetControlCheck(0);
    m_pages.SetPageVisible(m_currentPage, false);
    ShowMusic(page == kMusicPage);
    m_currentPage = page;
    if (CSelectButton* tab = m_tabs[page - 1])
        tab->SetControlCheck(1);
    m_pages.SetPageVisible(page, true);
    if (m_keyboard)
        m_keyboard->SetKeyboardType(static_cast<UINT>(kPictureModes[page - 1]));
    return 1;
}

int VantorDlg::OpenLanguageMenu()
{
    Ui::POINT cursor {};
    Ui::GetCursorPos(&cursor);
    MenuWnd menu(nullptr);
    if (!menu.Create(GetSafeHwnd(), CPoint(cursor.x - 90, cursor.y + 10), UM_LANGUAGE_PICKED, kMenuSkin, kMenuFrame,
            kLanguageMenuWidth, 1))
        return 0;
    // Each language is offered in its own words, whatever the interface shows.
    menu.AddMenu("简体中文", kLanguageChinese);
    menu.AddMenu("English", kLanguageEnglish);
    menu.ShowModal(Ui::SW_SHOW);
    return 1;
}

int VantorDlg::OpenProfileMenu()
{
    if (!m_controller.DevicePresent())
        return Toast(kTextConnectDevice);
    if (!m_profileButton)
        return 0;
    Ui::POINT corner { m_profileButton->GetRect().right, m_profileButton->GetRect().bottom };
    ClientToScreen(&corner);
    MenuWnd menu(nullptr);
    if (!menu.Create(GetSafeHwnd(), CPoint(corner.x - 110, corner.y), UM_PROFILE_PICKED, kMenuSkin, kMenuFrame,
            kProfileMenuWidth, 1))
        return 0;
    const int offered = VantorController::ProfilesOffered(m_controller.DeviceType());
    for (int profile = 1; profile <= offered; ++profile)
        menu.AddMenu(GetText(kTextFirstProfile + profile - 1), static_cast<UINT>(profile));
    menu.ShowModal(Ui::SW_SHOW);
    return 1;
}

int VantorDlg::OpenKeyMenu()
{
    if (!m_keyboard || m_currentPage != kCustomKeyPage)
        return 0;
    // Several checked keys are the light editor's business, not a key's function.
    if (m_keyboard->GetCheckItemCount() >= 2)
        return 0;
    m_keyboard->SetDownPoint(CPoint());
    Ui::POINT cursor {};
    Ui::GetCursorPos(&cursor);
    return m_keyMenu.Open(GetSafeHwnd(), static_cast<int>(m_keyboard->GetCurrentKeyValue()), CPoint(cursor.x, cursor.y))
        ? 1
        : 0;
}

void VantorDlg::OpenMacroEditor(int macroId)
{
    if (m_macroEditor)
        return;
    VantorMacroDlg editor(m_controller, macroId);
    m_macroEditor = &editor;
    const bool saved = editor.Run(GetSafeHwnd());
    m_macroEditor = nullptr;
    if (saved)
        m_macroList.Reload();
}

void VantorDlg::ChangeLanguage(int lcid)
{
    ProgramSettings::WriteLanguage(lcid);
    SetUiLanguage(lcid);
    if (m_languageButton)
        m_languageButton->SetImage(lcid == kLanguageChinese ? "sysbtn_lan_2052.png" : "sysbtn_lan_1033.png", 4);
    Retitle();
    if (m_languageFollower)
        m_languageFollower();
}

void VantorDlg::ChangeProfile(int profile)
{
    if (const OperationResult result = m_controller.ChooseProfile(profile); !result)
        Platform::Log(Platform::LogLevel::Warning, kLogArea, "profile %d: %s", profile, result.Message().c_str());
}

void VantorDlg::ShowFromTray()
{
    Ui::SetForegroundWindow(GetSafeHwnd());
    ShowWindow(Ui::SW_SHOWNORMAL);
    Ui::UpdateWindow(GetSafeHwnd());
    BringToTop();
    PostMessageW(UM_OFFER_KEYBOARD_ACCESS);
}

void VantorDlg::SetTrayAvailable(bool available) { m_trayAvailable = available; }

int VantorDlg::Toast(int textId)
{
    ShowToast(textId, kToastWidth);
    return 0;
}

void VantorDlg::ToggleGameLock(GameLock lock, CSwitchButton* control)
{
    if (!control)
        return;
    // The switch keeps the state the user gave it; what the keyboard did not take is
    // sent again with the next profile load.
    if (const OperationResult result = m_controller.SetGameLock(lock, control->GetCheck() != 0); !result)
        Platform::Log(Platform::LogLevel::Warning, kLogArea, "game lock: %s", result.Message().c_str());
}

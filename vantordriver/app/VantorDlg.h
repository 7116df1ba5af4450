#pragma once

#include "vantordriver/app/CustomKeyMenu.h"
#include "vantordriver/app/KeyboardAccessPrompt.h"
#include "vantordriver/app/MacroListPanel.h"
#include "vantordriver/app/PageSet.h"
#include "vantordriver/app/VantorDlgDef.h"
#include "vantordriver/app/VantorMsgBox.h"
#include "vantordriver/shell/ControllerView.h"
#include "vantordriver/shell/VantorController.h"
#include "zkui/core/MDialog.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CustomLightPageUi;
class MusicPage;
class MusicPageUi;
class NoSoundNotice;
class DeviceList;
class KeyboardControlSink;
class LibraryContext;
class VantorMacroDlg;

// The main window: title row, page tabs, the model plate and five pages over the
// controller. Clicks become controller calls; what the controller reports is shown.
class VantorDlg : public ZKUI::MDialog, public VantorDlgDef, public ControllerView {
public:
    // Window messages of the dialog.
    static constexpr ZKUI::UINT UM_TRAYICON = 1090;
    static constexpr ZKUI::UINT UM_EXITAPP = 1091;
    static constexpr ZKUI::LPARAM kExitRequest = 610;
    static constexpr ZKUI::UINT UM_LANGUAGE_PICKED = 7640;
    static constexpr ZKUI::UINT UM_PROFILE_PICKED = 7642;
    static constexpr ZKUI::WPARAM ID_TRAY_EXIT = 100;
    // Posted by the hot-plug watcher when interface events are waiting.
    static constexpr ZKUI::UINT UM_HOTPLUG = 0x8801;
    static constexpr ZKUI::UINT UM_OPEN_MENU = 0x8803;
    // Opens the macro editor once the click that asked for it is over (lParam: the
    // macro, 0 for a new one).
    static constexpr ZKUI::UINT UM_OPEN_MACRO_EDITOR = 0x8804;
    // Checks for a keyboard this user may not open and offers the remedy (after the
    // start, when a keyboard arrives and when the window comes back from the tray).
    static constexpr ZKUI::UINT UM_OFFER_KEYBOARD_ACCESS = 0x8810;
    // Detection and the model's profile follow once the window's first frame is on the
    // screen (at once for a start in the tray).
    static constexpr ZKUI::UINT UM_START_CONTROLLER = 0x8830;

    static constexpr int kWidth = 1060;
    static constexpr int kHeight = 720;
    // The window's background picture, skin file name.
    static constexpr const char* kBackgroundSkin = "vantor_bkg.png";
    // The window's icon, skin file name.
    static constexpr const char* kIconSkin = "VantorDriver.png";
    static constexpr int kToastWidth = 260;

    // The skin files the window decodes before its first frame in the UI language, for
    // a worker to decode meanwhile. A file missing here is decoded on the UI thread; one
    // listed but not used is dropped after the first frame.
    static std::vector<std::string> FirstFrameSkins();
    // The faces the first frame writes in and a sample of its text in the UI language,
    // for the fonts to be loaded ahead of it.
    static std::vector<ZKUI::TextFont> FirstFrameFonts();
    static std::string FirstFrameSample();

    VantorDlg(DeviceList& devices, LibraryContext& library, std::string applicationFolder,
        std::vector<ModelEntry> models);
    ~VantorDlg() override;

    // MDialog.
    ZKUI::LRESULT OnWindowMessage(ZKUI::UINT msg, ZKUI::WPARAM wParam, ZKUI::LPARAM lParam) override;
    int OnInitDialog() override;
    void InitUI(ZKUI::CRect client) override;
    void UISize(ZKUI::CRect client) override;
    ZKUI::LRESULT OnMessage(ZKUI::UINT id, ZKUI::UINT code, ZKUI::WPARAM wParam, ZKUI::LPARAM lParam) override;
    ZKUI::LRESULT OnLButtonDown(ZKUI::UINT flags, ZKUI::CPoint point) override;
    void OnTimer(ZKUI::UINT id) override;
    ZKUI::LRESULT OnPaint() override;
    // Kills the window timers, takes the tray item away and destroys the window.
    virtual void CloseMainWindow();

    // ControllerView.
    void ShowModelLabel(const std::string& title, uint32_t colour) override;
    void SetModelTitle(const std::string& title) override;
    void SetConnectionImage(const std::string& image) override;
    void ShowToast(int textId, int width) override;
    void ShowBattery(const std::string& text) override;
    void SetProfileTitle(const std::string& title) override;
    bool IsVisibleAndNotMinimised() const override;
    void SetTimer(int id, uint32_t periodMs) override;
    void KillTimer(int id) override;
    void ModelApplied(int deviceType, int profile) override;
    void ProfileShown(int profile) override;
    void EndProgram(int exitCode) override;
    KeyboardLayoutSink* KeyboardPicture() override;
    void LightModeChecked(int controlId) override;
    void GameLocksShown(const GameLocks& locks) override;
    void KeyMarksShown(const std::vector<KeyMark>& marks) override;
    void KeyColoursShown(const std::map<int, uint32_t>& colours) override;
    void UserLightsShown(const std::vector<UserLightRow>& rows, int selectedRow) override;
    void MacroListChanged() override;

    // Page 1 to 5; switching follows the tab rules (no keyboard: message 502).
    int SwitchPage(int page);
    int CurrentPage() const { return m_currentPage; }
    // The language picked in the language menu: stored, the language button and every
    // title of the window follow.
    void ChangeLanguage(int lcid);
    // The profile picked in the profile menu.
    void ChangeProfile(int profile);
    // Brings the window back from the tray or the task bar, on the page it was left on.
    void ShowFromTray();
    // Whether closing the window may hide it: only while a tray item can bring it back.
    void SetTrayAvailable(bool available);
    // Runs handler on the UI thread for a window message of the program's own (posted by
    // the hot-plug watcher, the tray item, the widget report).
    void OnOwnMessage(ZKUI::UINT msg, std::function<void()> handler) { m_ownMessages[msg] = std::move(handler); }
    // Runs after every language change (the tray menu follows it).
    void SetLanguageFollower(std::function<void()> follower) { m_languageFollower = std::move(follower); }
    // Runs work once, when the window's first frame is on the screen (at once for a start
    // in the tray), just before the controller starts: what the first frame does not need.
    void AfterFirstFrame(std::function<void()> work) { m_afterFirstFrame = std::move(work); }

    // The Music page's logic; before Create, which makes the page's controls over it.
    void AttachMusic(MusicPage& page);
    // Whether sound reaches the Music page; without it each visit of the page says so.
    void SetSoundCheck(std::function<bool()> capturing);
    // A message of the program's own in the message box (the controller's come by text id).
    void ShowMessage(const std::string& text, int width);

    VantorController& Controller() { return m_controller; }
    PageSet& Pages() { return m_pages; }
    ZKUI::VantorKeyboardCtrl* KeyboardControl() { return m_keyboard; }
    CustomLightPageUi* CustomLightUi() { return m_customLightUi.get(); }
    const CustomKeyMenu& KeyMenu() const { return m_keyMenu; }
    // The macro editor while it runs, else null.
    VantorMacroDlg* MacroEditor() const { return m_macroEditor; }
    // The messages the window showed, in order (for the widget report).
    const std::vector<std::string>& ToastHistory() const { return m_toastHistory; }
    const KeyboardAccessPrompt& KeyboardAccess() const { return m_keyboardAccess; }
    int ExitCode() const { return m_exitCode; }

private:
    void CreateTitleRow(ZKUI::CRect client);
    void CreateTabs();
    void CreateLightPage();
    void CreateConfigPage();
    // Entering or leaving the Music page.
    void ShowMusic(bool shown);
    void Retitle();
    void ApplyTitleRowVisibility(int deviceType);
    int Toast(int textId);
    void ToggleGameLock(GameLock lock, ZKUI::CSwitchButton* control);
    void RequestExit();
    void ScheduleStart();
    void StartController();
    int OpenLanguageMenu();
    int OpenProfileMenu();
    int OpenKeyMenu();
    // Runs the macro editor; the macro list follows a save.
    void OpenMacroEditor(int macroId);
    // Closes the key menu and the pop-ups the window owns.
    void ClosePopups();

    VantorController m_controller;
    std::vector<ModelEntry> m_models;
    PageSet m_pages { *this };
    CustomKeyMenu m_keyMenu { m_controller };
    MacroListPanel m_macroList { m_controller };
    VantorMacroDlg* m_macroEditor = nullptr;
    KeyboardAccessPrompt m_keyboardAccess;
    std::unique_ptr<KeyboardControlSink> m_keyboardSink;
    std::unique_ptr<CustomLightPageUi> m_customLightUi;
    std::unique_ptr<MusicPageUi> m_musicUi;
    std::unique_ptr<NoSoundNotice> m_noSound;
    // Each group of callers has its own copy of the message routine (see ToastRoutine).
    ToastRoutine m_windowToasts;
    ToastRoutine m_controllerToasts;
    std::vector<std::string> m_toastHistory;
    std::function<void()> m_languageFollower;
    std::function<void()> m_afterFirstFrame;
    std::map<ZKUI::UINT, std::function<void()>> m_ownMessages;
    int m_currentPage = 1;
    bool m_controllerStarted = false;
    bool m_startScheduled = false;
    int m_exitCode = 0;
    bool m_trayAvailable = false;
};

/*
 * Forward-declares the ZKUI control classes the main window uses, so this header needs none of
 * their headers, and pairs the window's fixed control ids with one typed pointer per control. The
 * ids are plain values for creating and finding controls. The pointers are what the window's other
 * code reads, each after checking it for null.
 */
#pragma once

#include <array>

namespace ZKUI {
class CArea;
class CImageButton;
class CSelectButton;
class CSwitchButton;
class CTextButton;
class MPicture;
class MText;
class MoveShowText;
class ProfileButton;
class VantorKeyboardCtrl;
} // namespace ZKUI

// The fixed control ids of the main window and one non-owning pointer per control
// (the paint manager owns them); null until InitUI has made the control, and null for
// a class the framework does not offer.
struct VantorDlgDef {
    // The unsigned base lets each id be passed as an unsigned control id without a cast.
    enum ControlId : unsigned {
        kBackground = 30,
        kCloseButton = 31,
        kMinimiseButton = 32,
        kConnectionButton = 33,
        kLanguageButton = 34,
        kFirmwareButton = 35,
        kResetButton = 36,
        kSeparator = 37,
        kProfileButton = 38,
        kKeyboardPicture = 39,
        kModelPlate = 40,
        kModelLabel = 41,
        kBatteryText = 42,
        // The five tab ids 43 to 47 and the five page layout ids 48 to 52 each run over kPageCount
        // consecutive values.
        kFirstTab = 43, // to 47, pages 1 to 5
        kFirstPageLayout = 48, // to 52
        kLightRuleLeft = 53,
        kLightRuleRight = 54,
        kLightHeading = 55,
        kMacroList = 117,
        kCreateMacroButton = 118,
        kUserLightList = 119,
        kStartRunLabel = 120,
        kStartRunSwitch = 121,
        kWinLockLabel = 122,
        kWinLockSwitch = 123,
        kAltTabLockLabel = 124,
        kAltTabLockSwitch = 125,
        kAltF4LockLabel = 126,
        kAltF4LockSwitch = 127,
    };
    // Sizes m_tabs; changing it also changes how many ids the tab and page layout ranges take.
    static constexpr int kPageCount = 5;

    ZKUI::MPicture* m_background = nullptr;
    ZKUI::CImageButton* m_closeButton = nullptr;
    ZKUI::CImageButton* m_minimiseButton = nullptr;
    ZKUI::CImageButton* m_connectionButton = nullptr;
    ZKUI::CImageButton* m_languageButton = nullptr;
    ZKUI::CImageButton* m_firmwareButton = nullptr;
    ZKUI::CTextButton* m_resetButton = nullptr;
    ZKUI::MPicture* m_separator = nullptr;
    ZKUI::ProfileButton* m_profileButton = nullptr;
    ZKUI::VantorKeyboardCtrl* m_keyboard = nullptr;
    ZKUI::MPicture* m_modelPlate = nullptr;
    ZKUI::MText* m_modelLabel = nullptr;
    ZKUI::MoveShowText* m_batteryText = nullptr;
    // The empty braces make all five entries null until the tabs are made.
    std::array<ZKUI::CSelectButton*, kPageCount> m_tabs {};
    ZKUI::CArea* m_lightRuleLeft = nullptr;
    ZKUI::CArea* m_lightRuleRight = nullptr;
    ZKUI::MText* m_lightHeading = nullptr;
    ZKUI::MText* m_startRunLabel = nullptr;
    ZKUI::CSwitchButton* m_startRunSwitch = nullptr;
    ZKUI::MText* m_winLockLabel = nullptr;
    ZKUI::CSwitchButton* m_winLockSwitch = nullptr;
    ZKUI::MText* m_altTabLockLabel = nullptr;
    ZKUI::CSwitchButton* m_altTabLockSwitch = nullptr;
    ZKUI::MText* m_altF4LockLabel = nullptr;
    ZKUI::CSwitchButton* m_altF4LockSwitch = nullptr;
};

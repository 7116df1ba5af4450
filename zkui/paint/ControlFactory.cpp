/*
 * Turns a control class name into a new control through a fixed table of names, constructors and
 * the scopes each name may be created in. Create searches the table in order, checks the requested
 * scope and then calls the row's constructor. An unknown name, a name not allowed in the scope,
 * and a row without a constructor all give null; only the last is logged. The control is allocated
 * with new and returned, and nothing here keeps a reference to it.
 */
#include "zkui/paint/ControlFactory.h"

#include "platform/core/Log.h"
#include "zkui/controls/area/CTextArea.h"
#include "zkui/controls/base/CArea.h"
#include "zkui/controls/button/CCheckButton.h"
#include "zkui/controls/button/CColorButton.h"
#include "zkui/controls/button/CDeviceCtrl.h"
#include "zkui/controls/button/CGDICheckButton.h"
#include "zkui/controls/button/CGDITextButton.h"
#include "zkui/controls/button/CHelpButton.h"
#include "zkui/controls/button/CIconButton.h"
#include "zkui/controls/button/CImageButton.h"
#include "zkui/controls/button/CRadioButton.h"
#include "zkui/controls/button/CSelectButton.h"
#include "zkui/controls/button/CSwitchButton.h"
#include "zkui/controls/button/CTextButton.h"
#include "zkui/controls/button/CTimerButton.h"
#include "zkui/controls/button/DPIControl.h"
#include "zkui/controls/button/GDIButton.h"
#include "zkui/controls/button/LightModeButton.h"
#include "zkui/controls/button/MButton.h"
#include "zkui/controls/button/NewButton.h"
#include "zkui/controls/button/ProfileButton.h"
#include "zkui/controls/button/TextCheckButton.h"
#include "zkui/controls/colour/CColorPalette.h"
#include "zkui/controls/colour/CColorSelect.h"
#include "zkui/controls/colour/CirclePalette.h"
#include "zkui/controls/colour/MPalette.h"
#include "zkui/controls/colour/MPaletteBar.h"
#include "zkui/controls/colour/PicturePalette.h"
#include "zkui/controls/combo/CComboBoxList.h"
#include "zkui/controls/combo/MComboBox.h"
#include "zkui/controls/combo/MComboBoxEdit.h"
#include "zkui/controls/edit/CSpinButton.h"
#include "zkui/controls/edit/MEdit.h"
#include "zkui/controls/edit/MEditEx.h"
#include "zkui/controls/edit/MRichEdit.h"
#include "zkui/controls/edit/MSpinButton.h"
#include "zkui/controls/header/MTabCtrl.h"
#include "zkui/controls/keyboard/VantorKeyboardCtrl.h"
#include "zkui/controls/layout/MTabLayout.h"
#include "zkui/controls/list/CRecordList.h"
#include "zkui/controls/list/MListBox.h"
#include "zkui/controls/list/UserLightListBox.h"
#include "zkui/controls/list/ZKListBox.h"
#include "zkui/controls/menu/MenuItem.h"
#include "zkui/controls/picture/CGifPicture.h"
#include "zkui/controls/picture/CPhotoFrame.h"
#include "zkui/controls/picture/CSliderPicture.h"
#include "zkui/controls/picture/MPicture.h"
#include "zkui/controls/slider/MLevelCtrl.h"
#include "zkui/controls/slider/MProgress.h"
#include "zkui/controls/slider/MSlider.h"
#include "zkui/controls/text/CGDIText.h"
#include "zkui/controls/text/MText.h"
#include "zkui/controls/text/MoveShowText.h"

#include <array>

namespace ZKUI::ControlFactory {
namespace {

using Constructor = MControl* (*)(MObject* parent, UINT id, CRect rect, const std::string& title, int a, int b);

// One row per class name; the two flags say whether dialogs and panels may create it.
struct ControlClass {
    // Compared exactly against the requested name, so case matters.
    const char* name;
    // Null until the class is part of the library.
    Constructor make;
    bool onDialog;
    bool onPanel;
};

// Areas ignore the title and b; only a reaches the CArea constructor.
MControl* MakeArea(MObject* parent, UINT id, CRect rect, const std::string&, int a, int)
{
    return new CArea(parent, id, rect, a);
}

// The common constructor shape of the titled controls.
template <typename Control>
MControl* Make(MObject* parent, UINT id, CRect rect, const std::string& title, int a, int b)
{
    // The title, a and b are passed through unchanged.
    return new Control(parent, id, rect, title, a, b);
}

// The classes that take only the visible flag: they start enabled and without a title.
template <typename Control>
MControl* MakeShown(MObject* parent, UINT id, CRect rect, const std::string&, int a, int)
{
    // The title is dropped and b is forced to TRUE, so these controls always start enabled.
    return new Control(parent, id, rect, std::string(), a, TRUE);
}

// In the order the names are compared.
constexpr std::array kClasses {
    ControlClass { "CArea", MakeArea, true, false },
    ControlClass { "MText", Make<MText>, true, true },
    ControlClass { "MPicture", Make<MPicture>, true, true },
    ControlClass { "CPhotoFrame", Make<CPhotoFrame>, true, true },
    ControlClass { "CSliderPicture", Make<CSliderPicture>, true, true },
    ControlClass { "CGifPicture", Make<CGifPicture>, true, true },
    ControlClass { "MProgress", Make<MProgress>, true, true },
    ControlClass { "MSlider", Make<MSlider>, true, true },
    ControlClass { "MLevelCtrl", Make<MLevelCtrl>, true, true },
    ControlClass { "MButton", Make<MButton>, true, true },
    ControlClass { "CImageButton", Make<CImageButton>, true, true },
    ControlClass { "CTextButton", Make<CTextButton>, true, true },
    ControlClass { "CCheckButton", Make<CCheckButton>, true, true },
    ControlClass { "CRadioButton", Make<CRadioButton>, true, true },
    ControlClass { "LightModeButton", Make<LightModeButton>, true, true },
    ControlClass { "CSelectButton", Make<CSelectButton>, true, true },
    ControlClass { "CColorButton", Make<CColorButton>, true, true },
    ControlClass { "MSpinButton", Make<MSpinButton>, true, true },
    ControlClass { "CSpinButton", Make<CSpinButton>, true, true },
    ControlClass { "CSwitchButton", Make<CSwitchButton>, true, true },
    ControlClass { "CIconButton", Make<CIconButton>, true, true },
    ControlClass { "CTimerButton", Make<CTimerButton>, true, true },
    ControlClass { "CHelpButton", Make<CHelpButton>, true, true },
    ControlClass { "MEdit", Make<MEdit>, true, true },
    ControlClass { "MRichEdit", Make<MRichEdit>, true, true },
    ControlClass { "MEditEx", Make<MEditEx>, true, true },
    ControlClass { "MTabLayout", MakeShown<MTabLayout>, true, true },
    ControlClass { "MPalette", Make<MPalette>, true, true },
    ControlClass { "CColorPalette", Make<CColorPalette>, true, true },
    ControlClass { "MPaletteBar", Make<MPaletteBar>, true, true },
    ControlClass { "CColorSelect", Make<CColorSelect>, true, true },
    ControlClass { "CirclePalette", Make<CirclePalette>, true, true },
    ControlClass { "CComboBoxList", Make<CComboBoxList>, true, false },
    ControlClass { "MenuItem", Make<MenuItem>, true, true },
    ControlClass { "CDeviceCtrl", Make<CDeviceCtrl>, true, false },
    ControlClass { "TextCheckButton", Make<TextCheckButton>, true, false },
    ControlClass { "CTextArea", Make<CTextArea>, true, false },
    ControlClass { "CGDIText", Make<CGDIText>, true, false },
    ControlClass { "GDIButton", Make<GDIButton>, true, false },
    ControlClass { "CGDITextButton", Make<CGDITextButton>, true, false },
    ControlClass { "CGDICheckButton", Make<CGDICheckButton>, true, false },
    ControlClass { "DPIControl", Make<DPIControl>, true, false },
    ControlClass { "ZKListBox", MakeShown<ZKListBox>, true, true },
    ControlClass { "CRecordList", MakeShown<CRecordList>, true, true },
    ControlClass { "MComboBoxEdit", Make<MComboBoxEdit>, true, true },
    ControlClass { "NewButton", Make<NewButton>, true, true },
    ControlClass { "VantorKeyboardCtrl", Make<VantorKeyboardCtrl>, true, false },
    ControlClass { "PicturePalette", Make<PicturePalette>, true, true },
    ControlClass { "MoveShowText", Make<MoveShowText>, true, false },
    ControlClass { "ProfileButton", Make<ProfileButton>, true, false },
    ControlClass { "MComboBox", Make<MComboBox>, true, true },
    ControlClass { "MTabCtrl", Make<MTabCtrl>, true, true },
    ControlClass { "MListBox", MakeShown<MListBox>, true, true },
    ControlClass { "UserLightListBox", MakeShown<UserLightListBox>, false, true },
};

// Scope::PanelArea accepts every panel class plus the area row, found by comparing its constructor
// with MakeArea. For example, "CArea" fails in Scope::Panel (onPanel is false) but passes in
// Scope::PanelArea, while "UserLightListBox" passes in both panel scopes but not in dialogs.
bool KnownIn(Scope scope, const ControlClass& entry)
{
    switch (scope) {
    case Scope::Dialog:
        return entry.onDialog;
    case Scope::Panel:
        return entry.onPanel;
    case Scope::PanelArea:
        return entry.onPanel || entry.make == MakeArea;
    }
    // Reached only for a scope value outside the enumerators.
    return false;
}

} // namespace

MControl* Create(Scope scope, MObject* parent, const std::string& className, UINT id, CRect rect,
    const std::string& title, int a, int b)
{
    // Linear search in table order; the first row whose name matches decides the outcome, since
    // every branch after a match returns.
    for (const ControlClass& entry : kClasses) {
        if (className != entry.name)
            continue;
        // A name that exists but is barred from this scope returns null without a log, just like
        // an unknown name.
        if (!KnownIn(scope, entry))
            return nullptr;
        if (!entry.make) {
            // The warning names the class, which tells a missing constructor apart from a misspelt
            // name.
            Platform::Log(Platform::LogLevel::Warning, "zkui", "the control class %s is not in this build yet",
                entry.name);
            return nullptr;
        }
        // The parent, id, rectangle, title, a and b go straight to the row's constructor.
        return entry.make(parent, id, rect, title, a, b);
    }
    // No row matched: null, with nothing logged.
    return nullptr;
}

} // namespace ZKUI::ControlFactory

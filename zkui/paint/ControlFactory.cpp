#include "zkui/paint/ControlFactory.h"

#include "platform/core/Log.h"
#include "zkui/controls/base/CArea.h"

#include <array>

namespace ZKUI::ControlFactory {
namespace {

using Constructor = MControl* (*)(MObject* parent, UINT id, CRect rect, const std::string& title, int a, int b);

struct ControlClass {
    const char* name;
    // Null until the class is part of the library.
    Constructor make;
    bool onDialog;
    bool onPanel;
};

MControl* MakeArea(MObject* parent, UINT id, CRect rect, const std::string&, int a, int)
{
    return new CArea(parent, id, rect, a);
}

// In the order the names are compared.
constexpr std::array kClasses {
    ControlClass { "CArea", MakeArea, true, false },
    ControlClass { "MText", nullptr, true, true },
    ControlClass { "MPicture", nullptr, true, true },
    ControlClass { "CPhotoFrame", nullptr, true, true },
    ControlClass { "CSliderPicture", nullptr, true, true },
    ControlClass { "CGifPicture", nullptr, true, true },
    ControlClass { "MProgress", nullptr, true, true },
    ControlClass { "MSlider", nullptr, true, true },
    ControlClass { "MLevelCtrl", nullptr, true, true },
    ControlClass { "MButton", nullptr, true, true },
    ControlClass { "CImageButton", nullptr, true, true },
    ControlClass { "CTextButton", nullptr, true, true },
    ControlClass { "CCheckButton", nullptr, true, true },
    ControlClass { "CRadioButton", nullptr, true, true },
    ControlClass { "LightModeButton", nullptr, true, true },
    ControlClass { "CSelectButton", nullptr, true, true },
    ControlClass { "CColorButton", nullptr, true, true },
    ControlClass { "MSpinButton", nullptr, true, true },
    ControlClass { "CSpinButton", nullptr, true, true },
    ControlClass { "CSwitchButton", nullptr, true, true },
    ControlClass { "CIconButton", nullptr, true, true },
    ControlClass { "CTimerButton", nullptr, true, true },
    ControlClass { "CHelpButton", nullptr, true, true },
    ControlClass { "MEdit", nullptr, true, true },
    ControlClass { "MRichEdit", nullptr, true, true },
    ControlClass { "MEditEx", nullptr, true, true },
    ControlClass { "MTabLayout", nullptr, true, true },
    ControlClass { "MPalette", nullptr, true, true },
    ControlClass { "CColorPalette", nullptr, true, true },
    ControlClass { "MPaletteBar", nullptr, true, true },
    ControlClass { "CColorSelect", nullptr, true, true },
    ControlClass { "CirclePalette", nullptr, true, true },
    ControlClass { "CComboBoxList", nullptr, true, false },
    ControlClass { "MenuItem", nullptr, true, true },
    ControlClass { "CDeviceCtrl", nullptr, true, false },
    ControlClass { "TextCheckButton", nullptr, true, false },
    ControlClass { "CTextArea", nullptr, true, false },
    ControlClass { "CGDIText", nullptr, true, false },
    ControlClass { "GDIButton", nullptr, true, false },
    ControlClass { "CGDITextButton", nullptr, true, false },
    ControlClass { "CGDICheckButton", nullptr, true, false },
    ControlClass { "DPIControl", nullptr, true, false },
    ControlClass { "ZKListBox", nullptr, true, true },
    ControlClass { "CRecordList", nullptr, true, true },
    ControlClass { "MComboBoxEdit", nullptr, true, true },
    ControlClass { "NewButton", nullptr, true, true },
    ControlClass { "VantorKeyboardCtrl", nullptr, true, false },
    ControlClass { "PicturePalette", nullptr, true, true },
    ControlClass { "MoveShowText", nullptr, true, false },
    ControlClass { "ProfileButton", nullptr, true, false },
    ControlClass { "MComboBox", nullptr, true, true },
    ControlClass { "MTabCtrl", nullptr, true, true },
    ControlClass { "MListBox", nullptr, true, true },
    ControlClass { "UserLightListBox", nullptr, false, true },
};

} // namespace

MControl* Create(Scope scope, MObject* parent, const std::string& className, UINT id, CRect rect,
    const std::string& title, int a, int b)
{
    for (const ControlClass& entry : kClasses) {
        if (className != entry.name)
            continue;
        if (!(scope == Scope::Dialog ? entry.onDialog : entry.onPanel))
            return nullptr;
        if (!entry.make) {
            Platform::Log(Platform::LogLevel::Warning, "zkui", "the control class %s is not in this build yet",
                entry.name);
            return nullptr;
        }
        return entry.make(parent, id, rect, title, a, b);
    }
    return nullptr;
}

} // namespace ZKUI::ControlFactory

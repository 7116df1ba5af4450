#pragma once

#include "vantordriver/device/KeyboardLink.h"
#include "vantordriver/shell/PageContext.h"

// The logic of the Light page: the current light mode of the current profile, the
// choice of a built-in effect, and the mode a profile load restores and sends.
class LightPage {
public:
    explicit LightPage(const PageContext& context)
        : m_context(context)
    {
    }

    // The mode last loaded, chosen or shown (0 when the stored value is no number).
    int CurrentMode() const { return m_currentMode; }
    // Remembers a mode without storing it (the custom light's 128 on the QT70).
    void SetCurrentMode(int mode) { m_currentMode = mode; }

    // A mode button clicked: stores its mode as the current profile's, remembers and
    // sends it. False for an id that is no button of the current family.
    bool ChooseButton(int controlId);
    // The same by mode number; false for a number the family has no button for.
    bool ChooseMode(int mode);
    // A profile's stored mode: remembered, its button checked, and sent.
    void LoadProfileMode(int profile);
    // A profile's stored mode remembered and its button checked; nothing is sent.
    void ShowProfileMode(int profile);
    // Sends the current mode, only while a keyboard is present.
    DeviceOpStatus SendCurrentMode();

private:
    void ReadProfileMode(int profile);

    const PageContext& m_context;
    int m_currentMode = 0;
};

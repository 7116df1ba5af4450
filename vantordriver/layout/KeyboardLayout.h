#pragma once

#include "vantordriver/layout/KeyboardLayoutSink.h"
#include "vantordriver/layout/LayoutDocument.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

class ConfigDB;

// What a layout load needs to know about the program's state.
struct LayoutLoadRequest {
    int deviceType = 0;     // 0 before any model is known
    int currentProfile = 1; // profile of the one first-run row of types 101 and 103
    std::string applicationFolder;
};

// The current model's layout as the main window keeps it: the name of its element in
// "KeyboardLayout.xml" and the two maps from key code to key slot and to LED slot, each
// holding only indexes above 0. The keys themselves go to the keyboard control.
class KeyboardLayout {
public:
    static constexpr std::string_view kFileName = "KeyboardLayout.xml";
    static constexpr std::string_view kInitialElementName = "LayoutVantorQT70";

    // The layout element of a device type, or nothing for a type without one.
    static std::optional<std::string_view> ElementNameForType(int deviceType);

    // Empties the control and both maps, follows the device type to its element, and
    // fills both again from the file in the application folder. On the first load into
    // a store without colour rows it also writes each key's first-run rows. A missing or
    // broken file leaves the control and the maps empty; a model without "KeyItems" gets
    // its placement and picture but no keys. Nothing is shown to the user either way;
    // LoadFailure says why for those who report it.
    // The caller renews what hangs on the layout (music grid, user-light list) after it.
    LayoutStatus LoadLayout(const LayoutLoadRequest& request, KeyboardLayoutSink& sink, ConfigDB& store);
    // The same with the file's text at hand; sourceName stands for the file in LoadFailure.
    LayoutStatus LoadLayoutText(const LayoutLoadRequest& request, std::string_view text, std::string_view sourceName,
                                KeyboardLayoutSink& sink, ConfigDB& store);

    const std::string& ElementName() const { return m_elementName; }
    // Empty after a complete load; otherwise one line naming the file and what is wrong
    // with it, so that a command finding no keys can say why.
    const std::string& LoadFailure() const { return m_loadFailure; }
    const std::map<int, int>& KeySlots() const { return m_keySlots; }
    const std::map<int, int>& LightSlots() const { return m_lightSlots; }
    std::optional<int> KeySlotOf(int keyCode) const;
    std::optional<int> LightSlotOf(int keyCode) const;

private:
    // Empties the control, the maps and the last failure, and follows the device type.
    void Forget(const LayoutLoadRequest& request, KeyboardLayoutSink& sink);
    void Place(const LayoutPlacement& placement, KeyboardLayoutSink& sink) const;
    void AddKey(const LayoutKey& key, const LayoutLoadRequest& request, bool firstRun, KeyboardLayoutSink& sink,
                ConfigDB& store);

    std::string m_elementName{kInitialElementName};
    std::map<int, int> m_keySlots;
    std::map<int, int> m_lightSlots;
    std::string m_loadFailure;
};

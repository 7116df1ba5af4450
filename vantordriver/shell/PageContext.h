#pragma once

#include "vantordriver/device/KeyboardLink.h"

#include <functional>
#include <utility>

class ConfigDB;
class ControllerView;
class KeyboardLayout;

// What the light pages see of the program around them: the profile store, the view,
// the layout and the keyboard link, and the current device type, profile and presence,
// read when they are asked for. The controller owns all of it and outlives the pages.
class PageContext {
public:
    PageContext(ConfigDB& store, ControllerView& view, const KeyboardLayout& layout, std::function<KeyboardLink()> link,
        const int& deviceType, const int& currentProfile, const bool& devicePresent)
        : m_store(store)
        , m_view(view)
        , m_layout(layout)
        , m_link(std::move(link))
        , m_deviceType(deviceType)
        , m_currentProfile(currentProfile)
        , m_devicePresent(devicePresent)
    {
    }

    ConfigDB& Store() const { return m_store; }
    ControllerView& View() const { return m_view; }
    const KeyboardLayout& Layout() const { return m_layout; }
    KeyboardLink Link() const { return m_link(); }
    int DeviceType() const { return m_deviceType; }
    int CurrentProfile() const { return m_currentProfile; }
    bool DevicePresent() const { return m_devicePresent; }

private:
    ConfigDB& m_store;
    ControllerView& m_view;
    const KeyboardLayout& m_layout;
    std::function<KeyboardLink()> m_link;
    const int& m_deviceType;
    const int& m_currentProfile;
    const bool& m_devicePresent;
};

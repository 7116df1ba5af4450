#pragma once

#include <array>
#include <string_view>

// The keyboard models the configurator knows, by device type: what each one is
// called, which profile store, layout element and current-profile setting it uses.
// 0 means no model.
struct DeviceTypeInfo {
    int type = 0;
    std::string_view title; // shown as the model label
    std::string_view storeWord; // "<word>_datav2.db"
    std::string_view layoutElement; // in KeyboardLayout.xml
    std::string_view profileValue; // setting that keeps the model's current profile
};

inline constexpr std::array<DeviceTypeInfo, 6> kDeviceTypes { {
    { 101, "VANTOR QT70", "VantorQT70", "LayoutVantorQT70", "VantorQ70" },
    { 102, "VANTOR QT60", "VantorQT60", "LayoutVantorQT60", "VantorQ60" },
    { 103, "VANTOR QT60E", "VantorQT60E", "LayoutVantorQT60E", "VantorQ60E" },
    { 201, "VANTOR QT80", "VantorQT80", "LayoutVantorQT80", "VantorQ80" },
    { 206, "VANTOR QT80 2.4G", "VantorQT80", "LayoutVantorQT80", "VantorQ80" },
    { 301, "HOLM H70", "VantorQT70", "LayoutVantorQT70", "VantorQ70" },
} };

// The model's row, or null for 0 and unknown types.
constexpr const DeviceTypeInfo* FindDeviceType(int type)
{
    for (const DeviceTypeInfo& info : kDeviceTypes)
        if (info.type == type)
            return &info;
    return nullptr;
}

// Types 301 to 399 are driven through the device library, the others directly.
constexpr bool IsLibraryDriven(int type) { return type >= 301 && type <= 399; }

#pragma once

#include <array>
#include <string_view>

namespace DeviceType {
inline constexpr int kQt70 = 101;
inline constexpr int kQt60 = 102;
inline constexpr int kQt60E = 103;
inline constexpr int kQt80 = 201;
inline constexpr int kQt80Receiver = 206;
inline constexpr int kH70 = 301;
} // namespace DeviceType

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
    { DeviceType::kQt70, "VANTOR QT70", "VantorQT70", "LayoutVantorQT70", "VantorQ70" },
    { DeviceType::kQt60, "VANTOR QT60", "VantorQT60", "LayoutVantorQT60", "VantorQ60" },
    { DeviceType::kQt60E, "VANTOR QT60E", "VantorQT60E", "LayoutVantorQT60E", "VantorQ60E" },
    { DeviceType::kQt80, "VANTOR QT80", "VantorQT80", "LayoutVantorQT80", "VantorQ80" },
    { DeviceType::kQt80Receiver, "VANTOR QT80 2.4G", "VantorQT80", "LayoutVantorQT80", "VantorQ80" },
    { DeviceType::kH70, "HOLM H70", "VantorQT70", "LayoutVantorQT70", "VantorQ70" },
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

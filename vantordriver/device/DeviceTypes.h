#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace DeviceType {
inline constexpr int kQt70 = 101;
inline constexpr int kQt60 = 102;
inline constexpr int kQt60E = 103;
inline constexpr int kQt80 = 201;
inline constexpr int kQt80Receiver = 206;
inline constexpr int kH70 = 301;
} // namespace DeviceType

// The protocol families. Every operation on a keyboard (key table, macros, lights)
// is chosen by family; the QT60E speaks the QT70's protocol and the 2.4G receiver the
// QT80's.
enum class DeviceFamily {
    Qt70, // a table of 4-byte entries by key slot, framed feature packets
    Qt60, // 2048-byte feature reports, one command per key
    Qt80, // output reports in chunks; 131 key entries of 3 bytes by key slot
    H70, // 126 entries of 4 bytes through the device-access library, by LED slot
};

// Where the two models of the QT70 family differ: the key table's length and marker.
enum class Qt70Model { Qt70, Qt60E };
// The QT80's two ways in: the cable takes 56 bytes a report without answering, the
// 2.4G receiver 24 bytes and answers each report.
enum class Qt80Link { Cable, Receiver };

// The USB ids a model is found by; zero where the suite does not know them (the user
// gives them in the "Models" setting).
struct UsbIds {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    std::string_view interfacePattern; // in exact case, e.g. "mi_01"
};

// The keyboard models the configurator knows, by device type: what each one is
// called, which profile store, layout element and current-profile setting it uses,
// and how it is spoken to. 0 means no model.
struct DeviceTypeInfo {
    int type = 0;
    std::string_view title; // shown as the model label
    std::string_view storeWord; // "<word>_datav2.db"
    std::string_view layoutElement; // in KeyboardLayout.xml
    std::string_view profileValue; // setting that keeps the model's current profile
    DeviceFamily family = DeviceFamily::Qt70;
    Qt70Model qt70Model = Qt70Model::Qt70; // within the QT70 family
    Qt80Link qt80Link = Qt80Link::Cable; // within the QT80 family
    UsbIds usb {};
};

inline constexpr std::array<DeviceTypeInfo, 6> kDeviceTypes { {
    { DeviceType::kQt70, "VANTOR QT70", "VantorQT70", "LayoutVantorQT70", "VantorQ70", DeviceFamily::Qt70 },
    { DeviceType::kQt60, "VANTOR QT60", "VantorQT60", "LayoutVantorQT60", "VantorQ60", DeviceFamily::Qt60 },
    { DeviceType::kQt60E, "VANTOR QT60E", "VantorQT60E", "LayoutVantorQT60E", "VantorQ60E", DeviceFamily::Qt70,
        Qt70Model::Qt60E },
    { DeviceType::kQt80, "VANTOR QT80", "VantorQT80", "LayoutVantorQT80", "VantorQ80", DeviceFamily::Qt80 },
    { DeviceType::kQt80Receiver, "VANTOR QT80 2.4G", "VantorQT80", "LayoutVantorQT80", "VantorQ80", DeviceFamily::Qt80,
        Qt70Model::Qt70, Qt80Link::Receiver },
    { DeviceType::kH70, "HOLM H70", "VantorQT70", "LayoutVantorQT70", "VantorQ70", DeviceFamily::H70, Qt70Model::Qt70,
        Qt80Link::Cable, { 0x258A, 0x010C, "mi_01" } },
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

// The family of a device type, or nothing for 0 and unknown types.
constexpr std::optional<DeviceFamily> FamilyOfDeviceType(int type)
{
    if (const DeviceTypeInfo* info = FindDeviceType(type))
        return info->family;
    return std::nullopt;
}

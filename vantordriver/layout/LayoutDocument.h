#pragma once

#include "vantordriver/layout/LayoutRect.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How far a layout file could be read. Everything before the failing step is usable.
enum class LayoutStatus {
    Loaded,
    FileMissing,     // the file cannot be read
    NotParsed,       // not XML, or not exactly one root element
    WrongRoot,       // the root is not "KeyboardLayout"
    ModelMissing,    // no element of the model's name under the root
    KeyItemsMissing, // the model element has no "KeyItems": placement only, no keys
};

// The model element's attributes. "type" is read and means nothing to the program.
struct LayoutPlacement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int type = 0;
    std::string image;
    int keyXPos = 0;
    int keyYPos = 0;
};

struct LayoutKey {
    int code = 0;       // HID usage (or one of the keyboards' own codes)
    int keyIndex = 0;   // key-table slot; 0 or less: none
    int lightIndex = 0; // LED slot; 0 or less: none
    std::string name;
    std::string description;
    LayoutRect rect; // in the key area, before the control's key offset
};

struct LayoutDocument {
    LayoutStatus status = LayoutStatus::FileMissing;
    std::optional<LayoutPlacement> placement; // present from KeyItemsMissing on
    std::vector<LayoutKey> keys;              // in document order
};

// Reads one model of a layout file's text. Numbers follow the C runtime's lenient
// readers: decimal attributes count their leading digits (absent or no digits: 0) and
// "code" is base 16 with or without "0x".
LayoutDocument ParseLayoutDocument(std::string_view text, std::string_view elementName);

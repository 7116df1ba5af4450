#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One coloured key of a user light as the exchange file carries it.
struct UserLightItem {
    int profile = 1;  // written, never read back
    int keyCode = 0;  // key_value
    int colour = 0;   // key_rgb, 0x00BBGGRR
};

// The user-light exchange file: a light's name and its coloured keys, nothing of
// profiles or custom slots.
struct UserLightDocument {
    std::string name;
    std::vector<UserLightItem> items;
};

// The file's text: UTF-8 with its declaration, root "profile" holding "profileinfo"
// (name) and "leditems" with one "item" (profile, key_value, key_rgb) per key, numbers
// in decimal, every line ending in CR LF.
std::string WriteUserLightDocument(const UserLightDocument& document);

// Nothing when the text is not XML or has no top-level "profile". A missing name or
// "leditems" reads as empty; numbers that are not numbers read as 0.
std::optional<UserLightDocument> ReadUserLightDocument(std::string_view text);

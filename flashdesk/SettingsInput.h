#pragma once

#include <string>
#include <string_view>

namespace Flashdesk {

// What the settings dialog does with a hexadecimal field: the text the field keeps
// and the message to show (empty when there is none).
struct HexFieldCheck {
    std::string text;
    std::string message;
};

enum class HexField {
    Id, // vendor or product id: a wrong character is reported and left for the user
    SerialNumber, // a wrong character is also removed
};

// After each change of a field: only 0 to 9, A to F and a to f belong there.
HexFieldCheck CheckHexCharacters(std::string_view text, HexField field);

// When a serial number is taken (the field is left, or "Ok"): a reserved number is
// refused and the field emptied. Checked then rather than on each change, where the
// first "0" of "0001" would already be refused.
HexFieldCheck CheckSerialNumber(std::string_view text);

} // namespace Flashdesk

/*
 * Validates the settings dialog's hex fields, returning the text the field should keep and the
 * message to show.
 */
#include "flashdesk/SettingsInput.h"

#include "flashdesk/SerialNumbers.h"
#include "platform/core/Text.h"

#include <algorithm>
#include <cctype>

namespace Flashdesk {
namespace {

constexpr const char* kIllegalCharacter = "輸入的字符非法，請輸入0～F之間的數字！";
constexpr const char* kReservedNumber = "輸入數字為非法保留數字，請重新輸入！";

bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

} // namespace

HexFieldCheck CheckHexCharacters(std::string_view text, HexField field)
{
    HexFieldCheck check { std::string(text), {} };
    // Empty text passes, because all_of holds on an empty range. A serial number "12G4" is
    // reported and becomes "124", while an id keeps "12G4" and only gets the message.
    if (std::all_of(text.begin(), text.end(), IsHexDigit))
        return check;
    check.message = kIllegalCharacter;
    if (field == HexField::SerialNumber)
        std::erase_if(check.text, [](char c) { return !IsHexDigit(c); });
    return check;
}

HexFieldCheck CheckSerialNumber(std::string_view text)
{
    // Empty text is not checked; "0" and "1234" are refused. The cast keeps only the low 16 bits
    // of the parsed value.
    if (!text.empty() && IsReservedSerialNumber(static_cast<uint16_t>(Platform::ParseLenientHex(text))))
        return { {}, kReservedNumber };
    return { std::string(text), {} };
}

} // namespace Flashdesk

#pragma once

#include "platform/core/Export.h"

#include <string>
#include <string_view>

namespace Platform {

// UTF-8 <-> UTF-16 conversion. Malformed input (stray continuation bytes, overlong
// forms, surrogates encoded in UTF-8, unpaired UTF-16 surrogates) becomes U+FFFD.
VANTOR_EXPORT std::u16string Utf8ToUtf16(std::string_view text);
VANTOR_EXPORT std::string Utf16ToUtf8(std::u16string_view text);

// Reads a decimal number the way the Windows C runtime's _wtoi does: leading white
// space, an optional sign, then digits up to the first non-digit. No digits gives 0;
// values beyond the int range saturate.
VANTOR_EXPORT int ParseLenientInt(std::string_view text);

// Reads a base-16 number the way wcstol(text, nullptr, 16) does: optional "0x" prefix,
// stops at the first non-hex digit, 0 when there is none; saturates like ParseLenientInt.
VANTOR_EXPORT int ParseLenientHex(std::string_view text);

VANTOR_EXPORT std::string ToUpperAscii(std::string_view text);

} // namespace Platform

/*
 * Converts between UTF-8 and UTF-16 one code point at a time, replacing malformed input with
 * U+FFFD, and parses integers leniently. DecodeUtf8 reads one sequence and advances the caller's
 * position, AppendUtf8 writes one code point, and the public converters loop over these, splitting
 * and joining surrogate pairs. ParseLenient skips leading space, reads a sign and digits, and
 * saturates to the int range.
 */
#include "platform/core/Text.h"

#include <climits>
#include <algorithm>
#include <cstdint>

namespace Platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Continuation bytes have the bit pattern 10xxxxxx.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes one code point starting at text[pos] and advances pos past it. A malformed
// sequence consumes its longest valid-looking prefix and yields U+FFFD.
char32_t DecodeUtf8(std::string_view text, size_t& pos)
{
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80)
        return lead;
    // 0xC0 and 0xC1 only start overlong forms; 0xF5 and above only code points past
    // U+10FFFF: neither starts a valid sequence.
    if (lead == 0xC0 || lead == 0xC1 || lead >= 0xF5)
        return kReplacement;

    int length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // The lead byte gives the number of continuation bytes and the smallest value that needs that
    // length, so overlong forms are caught: E0 80 80 decodes to 0, below 0x800, and yields U+FFFD.
    if ((lead & 0xE0) == 0xC0) {
        length = 1;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        // A continuation byte (0x80 to 0xBF) standing as a lead ends up here.
        return kReplacement;
    }

    for (int i = 0; i < length; ++i) {
        // A byte that is not a continuation is left unconsumed, so the next call starts on it: E2
        // followed by 'A' gives U+FFFD, then 'A'.
        if (pos >= text.size() || !IsContinuation(static_cast<unsigned char>(text[pos])))
            return kReplacement;
        value = (value << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
    }
    // Also rejects UTF-8-encoded surrogates and values above U+10FFFF; F4 90 80 80 decodes to
    // 0x110000 and is replaced.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return kReplacement;
    return value;
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

int Saturate(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

// Accepts space, tab, line feed, vertical tab, form feed and carriage return.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int DigitValue(char c, int base)
{
    int digit = -1;
    if (c >= '0' && c <= '9')
        digit = c - '0';
    else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
    // A letter valid only in hex, such as 'a' in base 10, has digit 10, which is not below base,
    // so it ends the number.
    return digit < base ? digit : -1;
}

int ParseLenient(std::string_view text, int base)
{
    size_t pos = 0;
    while (pos < text.size() && IsSpace(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    // "0x" is skipped only when a hex digit follows, so "0xg" reads the leading '0' and gives 0.
    if (base == 16 && pos + 1 < text.size() && text[pos] == '0' && (text[pos + 1] | 0x20) == 'x'
        && pos + 2 < text.size() && DigitValue(text[pos + 2], 16) >= 0)
        pos += 2;

    int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = DigitValue(text[pos], base);
        if (digit < 0)
            break;
        // Past the int range the exact value no longer matters, only its sign.
        if (value <= int64_t{INT_MAX} + 1)
            value = value * base + digit;
    }
    return Saturate(negative ? -value : value);
}

} // namespace

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    // A UTF-8 byte count is never below the number of UTF-16 units it yields, so this reserve
    // always suffices.
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const char32_t cp = DecodeUtf8(text, pos);
        // U+1F600 minus 0x10000 is 0xF600; its top ten bits give D83D and its low ten bits give
        // DE00.
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    // Each UTF-16 unit yields at most three bytes; a surrogate pair yields four bytes for two
    // units.
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A high surrogate needs a low one directly after it. An unpaired high surrogate
            // becomes U+FFFD, and the unit that follows is handled on its own.
            if (i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
                ++i;
            } else {
                cp = kReplacement;
            }
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

int ParseLenientInt(std::string_view text) { return ParseLenient(text, 10); }

int ParseLenientHex(std::string_view text) { return ParseLenient(text, 16); }

std::string ToUpperAscii(std::string_view text)
{
    std::string out(text);
    // Only ASCII a to z change; bytes of multi-byte UTF-8 sequences are at least 0x80 and are left
    // untouched.
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

} // namespace Platform

/*
 * Turns a VANTOR_DEMO value into a demo request. Matching against the off and on words uses a
 * lower-cased copy, but any other text is returned exactly as written, so the emulator sees its
 * original case.
 */
#include "platform/hid/DemoRequest.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string_view>

namespace Platform::Hid {
namespace {

bool IsOneOf(const std::string& lower, std::initializer_list<std::string_view> words)
{
    return std::find(words.begin(), words.end(), lower) != words.end();
}

} // namespace

std::optional<std::string> DemoTypesFromVariable(const char* value)
{
    if (!value)
        return std::nullopt;
    std::string lower(value);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.empty() || IsOneOf(lower, { "0", "no", "off", "false" }))
        return std::nullopt;
    if (IsOneOf(lower, { "1", "yes", "on", "true" }))
        return std::string();
    return std::string(value);
}

} // namespace Platform::Hid

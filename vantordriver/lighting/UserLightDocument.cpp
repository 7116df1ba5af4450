/*
 * Turns a user light's name and keyed colours into the exchange file's XML text and back. Writing
 * builds the text by hand, line by line, and passes the name through EscapedAttribute. Reading
 * parses with pugixml and pulls the same elements back out. The two sides are tied together only
 * by the element and attribute names, which must stay matched.
 */
#include "vantordriver/lighting/UserLightDocument.h"

#include "vantordriver/layout/SingleRootXml.h"

#include "platform/core/Text.h"

#include <pugixml.hpp>

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Attribute text that any XML reader takes back unchanged: markup characters and line
// breaks as references, and malformed UTF-8 or characters that XML 1.0 cannot carry at
// all as U+FFFD.
std::string EscapedAttribute(std::string_view text)
{
    // The round trip through UTF-16 settles the encoding before any byte is inspected, so the loop
    // below works on well-formed UTF-8 only.
    const std::string wellFormed = Platform::Utf16ToUtf8(Platform::Utf8ToUtf16(text));
    std::string out;
    out.reserve(wellFormed.size());
    for (const char c : wellFormed) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default:
            // As plain char, the lead and continuation bytes of multibyte characters are negative;
            // the cast keeps them out of this test, so only the remaining control bytes below 0x20
            // become the replacement character.
            if (static_cast<unsigned char>(c) < 0x20)
                out += "\xEF\xBF\xBD";
            else
                out += c;
        }
    }
    return out;
}

} // namespace

std::string WriteUserLightDocument(const UserLightDocument& document)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    text += kLineEnd;
    text += "<profile>";
    text += kLineEnd;
    text += "  <profileinfo name=\"" + EscapedAttribute(document.name) + "\" />";
    text += kLineEnd;
    // An empty light still gets a self-closed leditems element, and reading it back yields a
    // document with no items.
    if (document.items.empty()) {
        text += "  <leditems />";
        text += kLineEnd;
    } else {
        text += "  <leditems>";
        text += kLineEnd;
        for (const UserLightItem& item : document.items) {
            text += "    <item profile=\"" + std::to_string(item.profile) + "\" key_value=\"" +
                    std::to_string(item.keyCode) + "\" key_rgb=\"" + std::to_string(item.colour) + "\" />";
            text += kLineEnd;
        }
        text += "  </leditems>";
        text += kLineEnd;
    }
    text += "</profile>";
    text += kLineEnd;
    return text;
}

std::optional<UserLightDocument> ReadUserLightDocument(std::string_view text)
{
    pugi::xml_document xml;
    if (!xml.load_buffer(text.data(), text.size()) || !HasSingleRootElement(xml))
        return std::nullopt;
    const pugi::xml_node profile = xml.child("profile");
    if (!profile)
        return std::nullopt;

    UserLightDocument document;
    document.name = profile.child("profileinfo").attribute("name").value();
    for (const pugi::xml_node& item : profile.child("leditems").children("item")) {
        UserLightItem read;
        read.keyCode = Platform::ParseLenientInt(item.attribute("key_value").value());
        read.colour = Platform::ParseLenientInt(item.attribute("key_rgb").value());
        document.items.push_back(read);
    }
    return document;
}

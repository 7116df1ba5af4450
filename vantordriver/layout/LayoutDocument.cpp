/*
 * Parses the layout XML into a status, the model's placement and its keys, stopping at the first
 * stage that fails. The text must be a single-root document whose root is KeyboardLayout and which
 * has a child named after the model. The placement is read before KeyItems is checked, so a
 * KeyItemsMissing result still carries it. Numbers are read with ParseLenientInt, and the key code
 * with ParseLenientHex.
 */
#include "vantordriver/layout/LayoutDocument.h"

#include "vantordriver/layout/SingleRootXml.h"

#include "platform/core/Text.h"

#include <pugixml.hpp>

namespace {

constexpr const char* kRootName = "KeyboardLayout";

int DecimalAttribute(const pugi::xml_node& node, const char* name)
{
    return Platform::ParseLenientInt(node.attribute(name).value());
}

LayoutPlacement ReadPlacement(const pugi::xml_node& model)
{
    LayoutPlacement placement;
    placement.left = DecimalAttribute(model, "left");
    placement.top = DecimalAttribute(model, "top");
    placement.width = DecimalAttribute(model, "width");
    placement.height = DecimalAttribute(model, "height");
    placement.type = DecimalAttribute(model, "type");
    placement.image = model.attribute("image").value();
    placement.keyXPos = DecimalAttribute(model, "key_xpos");
    placement.keyYPos = DecimalAttribute(model, "key_ypos");
    return placement;
}

LayoutKey ReadKey(const pugi::xml_node& key)
{
    LayoutKey item;
    item.code = Platform::ParseLenientHex(key.attribute("code").value());
    item.keyIndex = DecimalAttribute(key, "key_index");
    item.lightIndex = DecimalAttribute(key, "light_index");
    item.name = key.attribute("name").value();
    item.description = key.attribute("desc").value();
    item.rect = RectFromEdgeAndSize(DecimalAttribute(key, "rect_left"), DecimalAttribute(key, "rect_top"),
                                    DecimalAttribute(key, "rect_width"), DecimalAttribute(key, "rect_height"));
    return item;
}

} // namespace

LayoutDocument ParseLayoutDocument(std::string_view text, std::string_view elementName)
{
    LayoutDocument result;
    pugi::xml_document document;
    // Either a failed parse or more than one root element gives NotParsed.
    if (!document.load_buffer(text.data(), text.size()) || !HasSingleRootElement(document)) {
        result.status = LayoutStatus::NotParsed;
        return result;
    }
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != kRootName) {
        result.status = LayoutStatus::WrongRoot;
        return result;
    }
    // pugixml's child takes a null-terminated name, so the element name's view is copied into a
    // std::string; only the first child with that name is read.
    const pugi::xml_node model = root.child(std::string(elementName).c_str());
    if (!model) {
        result.status = LayoutStatus::ModelMissing;
        return result;
    }
    result.placement = ReadPlacement(model);
    const pugi::xml_node keyItems = model.child("KeyItems");
    if (!keyItems) {
        result.status = LayoutStatus::KeyItemsMissing;
        return result;
    }
    // Only children named key are read, in document order, and other nodes under KeyItems are
    // ignored; an empty KeyItems still gives Loaded.
    for (const pugi::xml_node& key : keyItems.children("key"))
        result.keys.push_back(ReadKey(key));
    result.status = LayoutStatus::Loaded;
    return result;
}

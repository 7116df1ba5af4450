/*
 * Counts only the document node's element children, so comments or declarations beside the root
 * are not counted.
 */
#include "vantordriver/layout/SingleRootXml.h"

bool HasSingleRootElement(const pugi::xml_document& document)
{
    int elements = 0;
    for (const pugi::xml_node& child : document.children())
        if (child.type() == pugi::node_element)
            ++elements;
    return elements == 1;
}

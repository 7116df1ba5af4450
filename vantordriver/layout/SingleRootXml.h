#pragma once

#include <pugixml.hpp>

// Whether a parsed document has exactly one root element, as an XML document must;
// pugixml itself accepts several, so every reader of the suite's files asks this.
bool HasSingleRootElement(const pugi::xml_document& document);

#pragma once

#include <tinyxml2.h>

#include <memory>
#include <vector>

namespace vornel {

// The child nodes of an XML document's <root> element. Holds the document, so the nodes stay
// valid as long as any copy of the list lives.
struct XmlNodeList {
  std::shared_ptr<tinyxml2::XMLDocument> document;
  std::vector<const tinyxml2::XMLNode*> nodes;
};

}  // namespace vornel

#pragma once

#include <tinyxml2.h>

#include <functional>

#include "data/config/Config.h"
#include "data/config/XmlNodeList.h"

namespace vornel {

using LoadDelegate = std::function<void(const tinyxml2::XMLElement&)>;
using ConfigDalegate = std::function<void(const Config&)>;

// Base of a generic table filled from XML: LoadCfg hands every element of the list (other
// nodes, such as comments, are passed over) to LoadFunc, in document order.
class ConfigCtr {
 public:
  virtual ~ConfigCtr() = default;

  void LoadCfg(const XmlNodeList& list) {
    for (const tinyxml2::XMLNode* node : list.nodes) {
      if (const tinyxml2::XMLElement* element = node->ToElement()) LoadFunc(*element);
    }
  }

 protected:
  virtual void LoadFunc(const tinyxml2::XMLElement& element) = 0;
};

}  // namespace vornel

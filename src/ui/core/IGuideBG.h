#pragma once

#include <string>

namespace vornel {

class UIBase;

// What the screen manager asks of the guide background of a tutorial screen: the guide
// component on "System/UI/GuideBG" implements it.
class IGuideBG {
 public:
  virtual ~IGuideBG() = default;
  virtual void InitBG(UIBase* ui, const std::string& uiName) = 0;
};

}  // namespace vornel

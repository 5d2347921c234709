#pragma once

#include <string>

#include "ui/core/BoundUI.h"

namespace vornel {

// A title and a longer description; tapping outside closes it.
class CommonDescUI : public BoundUI {
 public:
  // A backslash followed by 'n' in `desc` becomes a line break.
  void SetUp(const std::string& title, const std::string& desc);
};

}  // namespace vornel

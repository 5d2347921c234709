#pragma once

#include "ui/core/BoundUI.h"

namespace vornel {

// The new-player notice: its button sends the new player into the first chapter.
class NewerWarrningUI : public BoundUI {
 public:
  void OnOpen() override;
  void OnClickGo();
};

}  // namespace vornel

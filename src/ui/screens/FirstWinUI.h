#pragma once

#include "ui/core/BoundUI.h"

namespace vornel {

// The rating prompt after the first chapter is passed: rate (the store page, and 500 gold) or
// close. Either way it is answered and never shown again.
class FirstWinUI : public BoundUI {
 public:
  static constexpr int kRateGold = 500;

  void OnOpen() override;
  void OnClose() override;
  void OnClickRate();
};

}  // namespace vornel

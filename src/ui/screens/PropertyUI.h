#pragma once

#include "ui/core/BoundUI.h"

namespace vornel {

// The player's totals from training and equipment, one row per property, each with a button
// that explains it.
class PropertyUI : public BoundUI {
 public:
  static constexpr int kRowCount = 8;
  // The value row `row` shows (E, T: flat sums of equipment and training; P: equipment per
  // mille), as text.
  static std::string RowValue(int row, int E, int T, int P);

  void OnOpen() override;
  void Refresh() override;
};

}  // namespace vornel

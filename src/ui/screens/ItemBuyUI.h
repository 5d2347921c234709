#pragma once

#include "ui/core/BoundUI.h"

namespace vornel {

class ItemCfg;

// Buying a quantity of one item (sweep tickets): 1 to 99 at a time, paid in gold or diamonds.
class ItemBuyUI : public BoundUI {
 public:
  static constexpr int kMaxQuantity = 99;
  static constexpr int kBuyMaxText = 131056;  // UI_BuyMax

  // Shows item `id`, starting at quantity `value` (clamped to 1..99).
  void SetUp(int id, int value);
  int Quantity() const { return m_quantity; }
  // The quantity controls: +1, +10, -1, -10 and a typed number.
  void Add(int delta);
  void TypeQuantity(int typed);
  void OnClickBuy();

  void OnOpen() override;
  void OnClose() override;
  void Refresh() override;

 private:
  int Price() const;
  void SetQuantity(int quantity);

  const ItemCfg* m_cfg = nullptr;
  int m_quantity = 1;
};

}  // namespace vornel

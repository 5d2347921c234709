#pragma once

#include <vector>

#include "ui/core/BoundUI.h"

namespace vornel {

class MsgData;

// The shop tab: the gold, diamond and stamina entries in table order under their sections,
// each with today's price, the first-purchase "double" badge and what is left of a daily
// limit. Tapping an entry buys it.
class ShopUI : public BoundUI {
 public:
  static constexpr const char* kShopItem = "System/UI/Items/ShopItem";
  static constexpr const char* kSectionTitle = "System/UI/Items/SectionTitle";

  void OnOpen() override;
  void OnClose() override;
  void Refresh() override;

 private:
  void OnFreshList(MsgData&) { Refresh(); }
  std::vector<engine::GameObject*> m_items;
};

}  // namespace vornel

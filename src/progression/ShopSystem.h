#pragma once

#include <map>

#include "core/Aspect.h"
#include "core/IStart.h"

namespace vornel {

class ShopCfg;

// Shop entries for gold, diamonds or free (rewarded ads use the free path): daily limits,
// prices rising with each purchase of the day, first-purchase doubling, and the delivery of an
// entry's content. Its purchase counters live in the wallet's record; it owns none.
class ShopSystem : public corvid::common::container::Aspect,
                   public corvid::common::structures::IStart {
 public:
  // Content kinds (ShopCfg.ItemType).
  enum ItemKind { Gold = 0, Stamina = 1, Character = 2, Fragments = 3, Diamonds = 4, Gems = 5 };
  static constexpr int UI_ShopOut = 131063;  // daily limit used up
  static constexpr int UI_Owned = 131010;    // a character already owned
  static constexpr int UI_HasGet = 131044;
  // Currency type -> the icon shown next to a price.
  static const std::map<int, const char*> CurrencyIcon;

  void OnStart() override;

  // Every shop button: refuses a missing entry (logged), a used-up daily limit and a character
  // already owned (INFO_SEND_POPINFO_JUMP_ID with 131063 or 131010); then free entries are
  // delivered, gold and diamond entries bought.
  void ShopItemBuy(int id);
  // NOT_ENOUGH_GOLD when short; else pays today's price and delivers.
  void BuyItemByGold(int id);
  // The wallet's tip when short; else pays today's price and delivers.
  void BuyItemByDiamond(int id);
  // Delivers the entry's content, counts the purchase, sends CALLBACK_FRESH_SHOP_LIST.
  void ShopCallBack(int id);

  // Price + today's purchases x PricePlus.
  int GetPrice(const ShopCfg& cfg) const;
  // Purchases left today, or -1 for an unlimited entry.
  int RemainingToday(const ShopCfg& cfg) const;
  // A character entry whose character the player owns: shown as owned, not for sale.
  bool IsOwnedCharacterEntry(const ShopCfg& cfg) const;
  // The "double" badge: FirstDouble and never bought.
  bool ShowsDouble(const ShopCfg& cfg) const;

 private:
  void Deliver(const ShopCfg& cfg);
};

}  // namespace vornel

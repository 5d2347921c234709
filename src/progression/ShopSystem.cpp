/*
 * Sells shop entries by config id. ShopItemBuy checks whether the entry may be sold and picks the
 * payment path; the gold and diamond paths take the price, and all three paths meet in
 * ShopCallBack, which delivers the content, counts the purchase and announces the change. The
 * wallet aspect holds both the currencies and the purchase counts, so price, daily limit and
 * first-purchase doubling all follow from its record.
 */
#include "progression/ShopSystem.h"

#include <string>

#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "data/text/TextManager.h"
#include "engine/Log.h"
#include "progression/CharacterSystem.h"
#include "progression/EquipmentSystem.h"
#include "progression/GemsSystem.h"
#include "progression/Siblings.h"
#include "progression/WalletSystem.h"

namespace vornel {

// Keys are the CurrencyType values that ShopItemBuy switches on; free entries, type 0, have no
// icon.
const std::map<int, const char*> ShopSystem::CurrencyIcon = {{2, WalletSystem::GoldIcon},
                                                             {3, WalletSystem::DiamondIcon}};

void ShopSystem::OnStart() {}

int ShopSystem::GetPrice(const ShopCfg& cfg) const {
  const WalletSystem* wallet = SiblingOf<WalletSystem>(*this);
  const int today = wallet != nullptr ? wallet->GetShopDailyCount(cfg.ID) : 0;
  // With Price 100 and PricePlus 20, the first purchase of the day costs 100, the second 120 and
  // the third 140.
  return cfg.Price + today * cfg.PricePlus;
}

int ShopSystem::RemainingToday(const ShopCfg& cfg) const {
  // A Limit of zero or below means unlimited. The -1 is a marker and not a count, so callers must
  // tell it apart from a used-up limit.
  if (cfg.Limit <= 0) return -1;
  const WalletSystem* wallet = SiblingOf<WalletSystem>(*this);
  const int today = wallet != nullptr ? wallet->GetShopDailyCount(cfg.ID) : 0;
  return cfg.Limit - today;
}

bool ShopSystem::IsOwnedCharacterEntry(const ShopCfg& cfg) const {
  const CharacterSystem* characters = SiblingOf<CharacterSystem>(*this);
  // For a character entry, Value is the character's id. Without a character aspect the entry
  // counts as not owned.
  return cfg.ItemType == Character && characters != nullptr && characters->HasCharacter(cfg.Value);
}

bool ShopSystem::ShowsDouble(const ShopCfg& cfg) const {
  const WalletSystem* wallet = SiblingOf<WalletSystem>(*this);
  return cfg.FirstDouble && wallet != nullptr && !wallet->HasShopItem(cfg.ID);
}

// The daily limit and character ownership are checked here and not again in the payment or
// delivery steps, so a purchase has to enter through this method for them to apply.
void ShopSystem::ShopItemBuy(int id) {
  const ShopCfg* cfg = ConfigManager::GetConfigByID<ShopCfg>(id);
  if (cfg == nullptr) {
    engine::Log::Error("错误的商品id:{}", id);
    return;
  }
  MsgManager& bus = MsgManager::Instance();
  // Limit is tested first because RemainingToday returns -1 for unlimited entries, which would
  // otherwise read as sold out.
  if (cfg->Limit > 0 && RemainingToday(*cfg) <= 0) {
    engine::Log::Info("{}", TextManager::GetText(UI_ShopOut));
    bus.SendMessage(MsgDefine::INFO_SEND_POPINFO_JUMP_ID, UI_ShopOut);
    return;
  }
  // A character is bought once: an entry without a daily limit would take the price again.
  if (IsOwnedCharacterEntry(*cfg)) {
    engine::Log::Info("shop entry {}: character {} is owned already", id, cfg->Value);
    bus.SendMessage(MsgDefine::INFO_SEND_POPINFO_JUMP_ID, UI_Owned);
    return;
  }
  switch (cfg->CurrencyType) {
    case 0:
      ShopCallBack(id);
      break;
    case 2:
      BuyItemByGold(id);
      break;
    case 3:
      BuyItemByDiamond(id);
      break;
    default:
      engine::Log::Error("ShopCfg {}: CurrencyType {} is not 0, 2 or 3; nothing sold", id,
                         cfg->CurrencyType);
  }
}

void ShopSystem::BuyItemByGold(int id) {
  const ShopCfg* cfg = ConfigManager::GetConfigByID<ShopCfg>(id);
  WalletSystem* wallet = SiblingOf<WalletSystem>(*this);
  if (cfg == nullptr || wallet == nullptr) return;
  // The price is worked out once, before ShopCallBack counts the purchase, so the amount checked
  // is the amount paid.
  const int price = GetPrice(*cfg);
  if (!wallet->HasGold(price)) {
    MsgManager::Instance().SendMessage(MsgDefine::NOT_ENOUGH_GOLD);
    return;
  }
  wallet->GoldRemove(price, GameFunctionType::Shop);
  ShopCallBack(id);
}

void ShopSystem::BuyItemByDiamond(int id) {
  const ShopCfg* cfg = ConfigManager::GetConfigByID<ShopCfg>(id);
  WalletSystem* wallet = SiblingOf<WalletSystem>(*this);
  if (cfg == nullptr || wallet == nullptr) return;
  const int price = GetPrice(*cfg);
  // The wallet itself tells the player about a shortage, so no message is sent here, unlike on the
  // gold path.
  if (!wallet->HasDiamond(price, true)) return;
  wallet->RemoveDiamond(price, GameFunctionType::Shop);
  ShopCallBack(id);
}

void ShopSystem::ShopCallBack(int id) {
  const ShopCfg* cfg = ConfigManager::GetConfigByID<ShopCfg>(id);
  WalletSystem* wallet = SiblingOf<WalletSystem>(*this);
  if (cfg == nullptr || wallet == nullptr) {
    engine::Log::Error("错误的商品id:{}", id);
    return;
  }
  // Delivery has to come before AddShopRecord: once the entry is recorded, HasShopItem no longer
  // reports a first purchase and the doubling would be lost.
  Deliver(*cfg);
  wallet->AddShopRecord(id);
  MsgManager::Instance().SendMessage(MsgDefine::CALLBACK_FRESH_SHOP_LIST);
}

void ShopSystem::Deliver(const ShopCfg& cfg) {
  // Dereferenced without a check because ShopCallBack, the caller, has already returned if there
  // is no wallet.
  WalletSystem& wallet = *SiblingOf<WalletSystem>(*this);
  // Decided before this purchase is counted.
  const bool doubled = cfg.FirstDouble && !wallet.HasShopItem(cfg.ID);
  switch (cfg.ItemType) {
    case Gold:
      wallet.GoldGet(cfg.Value, true);
      // Doubling is a second grant of the same size: a Value of 500 gives 500 twice. Only gold and
      // diamonds act on the flag.
      if (doubled) wallet.GoldGet(cfg.Value, true);
      break;
    case Stamina:
      wallet.StaminaGet(cfg.Value, true);
      break;
    case Character:
      if (CharacterSystem* characters = SiblingOf<CharacterSystem>(*this))
        characters->CharacterUnlock(cfg.Value);
      break;
    case Fragments:
      if (EquipmentSystem* equipment = SiblingOf<EquipmentSystem>(*this))
        equipment->EquipmentFrameGet(cfg.Value, cfg.Value2, true);
      break;
    case Diamonds:
      wallet.GetDiamond(cfg.Value, true);
      if (doubled) wallet.GetDiamond(cfg.Value, true);
      break;
    case Gems:
      if (GemsSystem* gems = SiblingOf<GemsSystem>(*this)) {
        std::optional<GemsData> made;
        // Value2 gems of level 1 are made one by one, and `made` keeps the result of the last. It
        // stays empty when Value2 is 0, so no notice is sent then; otherwise one notice covers the
        // whole batch.
        for (int i = 0; i < cfg.Value2; ++i) made = gems->CreateGems(cfg.Value, 1);
        const GemsCfg* gemCfg = ConfigManager::GetConfigByID<GemsCfg>(cfg.Value);
        if (made && gemCfg != nullptr) {
          MsgManager::Instance().SendMessage(
              MsgDefine::INFO_SEND_POPINFO,
              TextManager::GetText(UI_HasGet) + TextManager::GetText(gemCfg->Name), cfg.Value2,
              gemCfg->Icon);
        }
      }
      break;
    default:
      engine::Log::Error("ShopCfg {}: ItemType {} is not a kind of goods; nothing delivered",
                         cfg.ID, cfg.ItemType);
  }
}

}  // namespace vornel

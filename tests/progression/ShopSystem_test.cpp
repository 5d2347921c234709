/*
 * Buys fixture shop entries by id through the real player container and checks what each purchase
 * charges, delivers, records and announces. ShopItemBuy takes payment from the wallet and hands
 * goods to the wallet, equipment, gem or character aspect, so the tests read the result back from
 * those aspects and from the recorded bus messages. Each test starts with a new world, and day
 * changes go through a relaunch followed by the daily check.
 */
#include "progression/ShopSystem.h"

#include <gtest/gtest.h>

#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "engine/Log.h"
#include "progression/CharacterSystem.h"
#include "progression/EquipmentSystem.h"
#include "progression/GemsSystem.h"
#include "progression/ProgressionWorld.h"
#include "progression/WalletSystem.h"

namespace vornel {
namespace {

using test::ProgressionWorld;

class ShopSystemTest : public ::testing::Test {
 protected:
  // Looked up again on each call because NextDay replaces the container; a reference kept across
  // it would belong to the old one.
  ShopSystem& shop() { return world.Get<ShopSystem>(); }
  WalletSystem& wallet() { return world.Get<WalletSystem>(); }
  const ShopCfg& Entry(int id) { return *ConfigManager::GetConfigByID<ShopCfg>(id); }
  // The next launch happens on the next day and the daily reset runs.
  void NextDay() {
    // The clock moves first so that the new container starts on the new day. DailyCheck comes
    // last, since it has to act on the container the test goes on using.
    ProgressionWorld::Advance(std::chrono::hours(24));
    world.Relaunch();
    PlayerManager::Instance().DailyCheck();
  }

  ProgressionWorld world;
};

TEST_F(ShopSystemTest, PricesRiseWithEachPurchaseOfTheDayAndDropBackTheNextDay) {
  wallet().GoldGet(1000, false);
  // Each purchase adds 20 to the next price, so the three take 360 of the 1000 gold. Measuring the
  // balance around each one proves that the price shown is the price charged.
  for (int price : {100, 120, 140}) {
    EXPECT_EQ(shop().GetPrice(Entry(111)), price);
    const int gold = wallet().GoldCurrent();
    shop().ShopItemBuy(111);
    EXPECT_EQ(gold - wallet().GoldCurrent(), price);
  }
  EXPECT_EQ(world.Get<EquipmentSystem>().GetFrameNum(200), 15);
  EXPECT_EQ(shop().RemainingToday(Entry(111)), 7);
  NextDay();
  EXPECT_EQ(shop().GetPrice(Entry(111)), 100);
  EXPECT_EQ(shop().RemainingToday(Entry(111)), 10);
}

TEST_F(ShopSystemTest, TheDailyLimitStopsTheEleventhPurchaseAndNoLimitNeverStops) {
  // A new profile has 60 stamina, so ten purchases of 10 give 160. Bought stamina may pass the cap
  // of 30 that stops regeneration.
  for (int i = 0; i < 10; ++i) shop().ShopItemBuy(201);  // free stamina, 10 a day
  EXPECT_EQ(wallet().StaminaCurrent(), 160);
  world.ClearSent();
  engine::LogCapture log;
  shop().ShopItemBuy(201);
  // Without a filter, Keys returns all recorded messages, so the refusal popup is proved to be the
  // sole one.
  EXPECT_EQ(world.Keys(), (std::vector<std::string>{"INFO_SEND_POPINFO_JUMP_ID"}));
  EXPECT_EQ(world.sent[0].arg1, 131063);
  EXPECT_TRUE(log.Contains("Sold out today"));
  EXPECT_EQ(wallet().StaminaCurrent(), 160);

  wallet().GoldGet(50 * 12, false);
  for (int i = 0; i < 12; ++i) shop().ShopItemBuy(105);
  EXPECT_EQ(wallet().GoldCurrent(), 12 * 10);
  // An entry without a daily limit reports -1, not a large count, so callers must not treat the
  // result as a plain quantity.
  EXPECT_EQ(shop().RemainingToday(Entry(105)), -1);
}

TEST_F(ShopSystemTest, FirstPurchasesOfDoublingEntriesDeliverTwice) {
  wallet().GetDiamond(30, false);
  EXPECT_TRUE(shop().ShowsDouble(Entry(102)));
  shop().ShopItemBuy(102);
  EXPECT_EQ(wallet().GoldCurrent(), 2000);
  EXPECT_FALSE(shop().ShowsDouble(Entry(102)));
  shop().ShopItemBuy(102);  // 10 + 5 diamonds now
  EXPECT_EQ(wallet().GoldCurrent(), 3000);
  EXPECT_EQ(wallet().CurrentDiamond(), 30 - 10 - 15);

  // The free entry gives 5 diamonds, 10 on the first purchase. The next day's purchase gives 5
  // again, because the daily reset restores the allowance but not the doubling.
  shop().ShopItemBuy(301);  // free diamonds, once a day, doubled the first time ever
  EXPECT_EQ(wallet().CurrentDiamond(), 5 + 10);
  NextDay();
  shop().ShopItemBuy(301);
  EXPECT_EQ(wallet().CurrentDiamond(), 15 + 5);
  EXPECT_EQ(GameDataManager::Instance().Load<WalletSaveData>()->Diamond, 20);
}

TEST_F(ShopSystemTest, ACharacterIsSoldOnceAndShownAsOwnedAfterwards) {
  wallet().GoldGet(20000, false);
  EXPECT_FALSE(shop().IsOwnedCharacterEntry(Entry(121)));
  shop().ShopItemBuy(121);
  EXPECT_TRUE(world.Get<CharacterSystem>().HasCharacter(2));
  EXPECT_EQ(wallet().GoldCurrent(), 14000);
  EXPECT_TRUE(shop().IsOwnedCharacterEntry(Entry(121)));
  world.ClearSent();
  shop().ShopItemBuy(121);
  EXPECT_EQ(wallet().GoldCurrent(), 14000) << "never charged twice";
  // An owned character is refused with its own popup id, 131010, which differs from the 131063 of
  // a sold-out entry.
  EXPECT_EQ(world.Keys(), (std::vector<std::string>{"INFO_SEND_POPINFO_JUMP_ID"}));
  EXPECT_EQ(world.sent[0].arg1, 131010);
}

TEST_F(ShopSystemTest, GemEntriesFillTheGemBag) {
  wallet().GetDiamond(50, false);
  shop().ShopItemBuy(501);
  shop().ShopItemBuy(501);
  EXPECT_EQ(wallet().CurrentDiamond(), 50 - 20 - 25);
  const std::vector<GemsData> bag = world.Get<GemsSystem>().GetBagGems();
  // Gems do not stack in the bag: two purchases of two rubies make four separate items of level 1.
  ASSERT_EQ(bag.size(), 4u);
  for (const GemsData& gem : bag) {
    EXPECT_EQ(gem.cfgID, 101);
    EXPECT_EQ(gem.lv, 1);
    EXPECT_EQ(gem.icon, "Gem/ruby");
  }
  // The last notice is taken because paying can post notices of its own before the delivery.
  const auto notices = world.Of("INFO_SEND_POPINFO");
  EXPECT_EQ(notices.back().msg1, "Got Ruby");
  EXPECT_EQ(notices.back().arg1, 2);
}

TEST_F(ShopSystemTest, RefusalsChargeAndDeliverNothing) {
  engine::LogCapture log;
  shop().ShopItemBuy(999);
  EXPECT_TRUE(log.Contains("错误的商品id:999"));
  world.ClearSent();
  shop().ShopItemBuy(111);  // gold
  shop().ShopItemBuy(501);  // diamonds
  // The wallet is empty, and each currency refuses in its own way: gold with a dedicated message,
  // diamonds with a popup id.
  EXPECT_EQ(world.Keys(),
            (std::vector<std::string>{"NOT_ENOUGH_GOLD", "INFO_SEND_POPINFO_JUMP_ID"}));
  EXPECT_EQ(world.sent[1].arg1, 131060);
  EXPECT_FALSE(wallet().HasShopItem(111));
  EXPECT_TRUE(world.Get<GemsSystem>().GetBagGems().empty());
  EXPECT_EQ(world.Get<EquipmentSystem>().GetFrameNum(200), 0);
}

TEST_F(ShopSystemTest, EveryDeliveryIsCountedAndRefreshesTheList) {
  world.ClearSent();
  shop().ShopItemBuy(101);
  EXPECT_EQ(wallet().GoldCurrent(), 300);
  EXPECT_EQ(wallet().GetShopDailyCount(101), 1);
  EXPECT_TRUE(wallet().HasShopItem(101));
  // The order matters: the gold message precedes the list refresh, so a list redrawn on the second
  // message finds the balance already updated.
  EXPECT_EQ(world.Keys({"CALLBACK_FRESH_GOLD", "CALLBACK_FRESH_SHOP_LIST"}),
            (std::vector<std::string>{"CALLBACK_FRESH_GOLD", "CALLBACK_FRESH_SHOP_LIST"}));
  EXPECT_STREQ(ShopSystem::CurrencyIcon.at(3), "Shop/Diamond");
}

}  // namespace
}  // namespace vornel

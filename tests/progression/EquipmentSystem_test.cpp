/*
 * Exercises equipment from its roll to its sale: pieces are worn in six slots or held in a
 * backpack of 100, and gold, fragments, gems and training levels decide what can be done with
 * them. Tests of prices and rolls work on bare pieces, while others put pieces into the backpack
 * data and then call EquipmentSystem, which answers through return values, messages, logs and
 * saved records. Sent messages pile up, so ClearSent comes before a step whose exact messages are
 * compared.
 */
#include "progression/EquipmentSystem.h"

#include <gtest/gtest.h>

#include <set>

#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "engine/Log.h"
#include "progression/EquipmentDataReader.h"
#include "progression/GemsSystem.h"
#include "progression/ProgressionWorld.h"
#include "progression/TrainingSystem.h"
#include "progression/WalletSystem.h"

namespace vornel {
namespace {

using test::ProgressionWorld;

// A piece as the tests want it, without a roll.
EquipmentData Piece(int cfgId, int rare, int level, int id = 500) {
  EquipmentData piece;
  piece.ID = id;
  piece.CfgID = cfgId;
  // The default weapon carries the same mark after its roll; a piece made here has it with no
  // bonus properties at all.
  piece.keyValues["Init"] = 1;
  piece.SetProperty(eEquipmentProperty::rare, rare);
  piece.Level = level;
  return piece;
}

class EquipmentSystemTest : public ::testing::Test {
 protected:
  EquipmentSystem& equipment() { return world.Get<EquipmentSystem>(); }
  WalletSystem& wallet() { return world.Get<WalletSystem>(); }
  // Puts `piece` into the backpack under its ID.
  EquipmentData& Give(const EquipmentData& piece) {
    equipment().backPackData.Equipments.Add(piece.ID, piece);
    // Hands back the stored entry and not the argument, so a test that holds the reference sees
    // what the system does to the piece.
    return *equipment().backPackData.Equipments.Find(piece.ID);
  }
  void FillBackpack(int count) {
    // Adds to the data directly, with no room check in between. IDs count up from 1000, clear of
    // the default 500, so a test can name the first piece as 1000.
    for (int i = 0; i < count; ++i) Give(Piece(200, 0, 0, 1000 + i));
  }

  ProgressionWorld world;
};

TEST_F(EquipmentSystemTest, ANewPlayerWearsARolledDefaultWeaponAndNothingElse) {
  const EquipmentData* weapon = equipment().GetEqiupment(EquipmentSystem::weapon);
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(weapon->CfgID, 100);
  EXPECT_EQ(weapon->Level, 0);
  EXPECT_EQ(*weapon->keyValues.Find("Init"), 1);
  // The weapon gets one bonus property per rarity step, and none at rarity 0.
  EXPECT_EQ(static_cast<int>(weapon->plusProperty.Count()), std::min(weapon->Rare(), 4));
  for (int slot = 1; slot < 6; ++slot) EXPECT_TRUE(equipment().IsEmpty(slot)) << slot;
  EXPECT_TRUE(equipment().GetEquipments().Empty());
  EXPECT_EQ(equipment().GetProperty(2), EquipmentDataReader(*weapon).Value());
  // Both records are on disk at once.
  const auto saved = GameDataManager::Instance().Load<EquipmentSaveData>();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->Equipments[0], *weapon);
  EXPECT_TRUE(GameDataManager::Instance().Exist<BackPackSaveData>());
}

TEST_F(EquipmentSystemTest, RarityRollsFollowTheSixtyTwentyTenSevenThreeSplit) {
  // Each pair of rolls marks the two ends of a band: 0 to 59 gives rarity 0, 60 to 79 gives 1, 80
  // to 89 gives 2, 90 to 96 gives 3 and 97 to 99 gives 4. A boundary moved by one fails here.
  const std::pair<int, int> cases[] = {{0, 0},  {59, 0}, {60, 1}, {79, 1}, {80, 2},
                                       {89, 2}, {90, 3}, {96, 3}, {97, 4}, {99, 4}};
  for (const auto& [roll, rare] : cases) EXPECT_EQ(EquipmentData::RareForRoll(roll), rare) << roll;
}

TEST_F(EquipmentSystemTest, BonusPropertiesNeverRepeatAndStopWhenTheRowsRunOut) {
  struct Case {
    int cfgId;
    int bonuses;  // with rarity 4
    std::set<int> allowed;
  };
  // Weapons draw from rows 1, 4, 5, 6; boots only from rows 3 and 7.
  for (const Case& c : {Case{100, 4, {2, 5, 40, 12}}, Case{400, 2, {3, 42}}}) {
    // The draw is random, so one round could pass by luck; twenty make a repeat or a stray row
    // likely to show.
    for (int round = 0; round < 20; ++round) {
      EquipmentData piece = Piece(c.cfgId, 4, 0);
      piece.FreshPlusProperty();
      std::set<int> drawn;
      for (const auto& [property, amount] : piece.plusProperty) {
        EXPECT_TRUE(c.allowed.contains(property)) << property;
        drawn.insert(property);
        const auto plus = ConfigManager::GetConfigList<EquipPlusPropertyCfg>();
        for (const EquipPlusPropertyCfg& row : plus) {
          if (row.Property != property) continue;
          EXPECT_GE(amount, row.Min);
          EXPECT_LE(amount, row.Max);
        }
      }
      // Rarity 4 asks for four bonuses. Boots have two rows to draw from, so the draw has to end
      // at two instead of repeating a property to fill up.
      EXPECT_EQ(static_cast<int>(drawn.size()), c.bonuses);
    }
  }
}

TEST_F(EquipmentSystemTest, ValueUpgradeAndSellPricesAtSeveralRaritiesAndLevels) {
  struct Case {
    const char* what;
    int cfgId, rare, level;
    int value, upgrade, sell;
  };
  // Helmet 200: Value 50, UpBaseValue 4, UpRate 0.5, Price 30; training rows cost 250 x level.
  const Case cases[] = {
      {"rare 2, level 3", 200, 2, 3, 82, 1040, 120},  // 68 x 1.2 = 81.6; 80 x 1000 x 130
      {"rare 2, level 0", 200, 2, 0, 61, 260, 30},    // 1.2f x 50 is just above 60
      {"rare 0, level 1", 200, 0, 1, 54, 400, 60},
      {"rare 3, level 7", 200, 3, 7, 168, 2320, 240},
      {"rare 4, level 39", 200, 4, 39, 3039, 12800, 1200},     // 1688 x 1.8
      {"weapon rare 1, level 10", 100, 1, 10, 47, 2530, 220},  // row 2011: 2750
  };
  // The sell price is the base price times level plus one, whatever the rarity: 30 x 8 = 240 at
  // level 7. The upgrade price starts from the training row of the next level: at level 7 that is
  // 250 x 8 = 2000, 80 percent of it is 1600, and rarity 3 raises this to 145 percent, which is
  // 2320. Values are rounded up, as 81.6 becoming 82 shows.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const EquipmentData piece = Piece(c.cfgId, c.rare, c.level);
    const EquipmentDataReader reader(piece);
    EXPECT_EQ(reader.Value(), c.value);
    EXPECT_EQ(reader.UpgradePrice(), c.upgrade);
    EXPECT_EQ(reader.SellPrice(), c.sell);
  }
  // The top level: value at 40, and no price past the last training row.
  const EquipmentData top = Piece(200, 4, 40);
  EXPECT_EQ(EquipmentDataReader(top).Value(), 3114);
  EXPECT_TRUE(EquipmentDataReader(top).IsMaxLevel());
  engine::LogCapture log;
  // Going past level 40 would need the training row for level 41, id 2141. With no such row the
  // result is empty, which a caller has to tell apart from a price of 0.
  EXPECT_EQ(EquipmentDataReader(top).UpgradePrice(), std::nullopt);
  EXPECT_TRUE(log.Contains("未找到训练id2141"));
  // A bare config previews its top level without the rarity bonus; the next level preview.
  EXPECT_EQ(EquipmentDataReader(200).Value(), 1730);
  // GetValue takes the level as an argument, so a level 2 piece can show what it will be worth at
  // level 3: the same 82 as in the first row of the table.
  EXPECT_EQ(EquipmentDataReader(Piece(200, 2, 2)).GetValue(3), 82);
  EXPECT_EQ(EquipmentDataReader(Piece(200, 2, 2)).RareTextId(), 170020);
  EXPECT_EQ(EquipmentDataReader(200).PropertyTextId(), 160030);
}

TEST_F(EquipmentSystemTest, AnUpgradeSpendsGoldAndTheTrainingLevelGatesIt) {
  EquipmentData& helmet = Give(Piece(200, 2, 3));
  TrainingSystem& training = world.Get<TrainingSystem>();
  training.data.keyValues[21] = 3;
  // The comparison is strict: a piece must be below the training level. With training at 3, a
  // level 3 piece is held back and a level 2 piece may go on.
  EXPECT_FALSE(EquipmentDataReader(helmet).CanUpgrade(training));
  EXPECT_TRUE(EquipmentDataReader(Piece(200, 2, 2)).CanUpgrade(training));

  world.ClearSent();
  // The player has no gold yet, so the upgrade is refused with a single message and the level
  // stays as it was.
  equipment().EquipmentPlus(helmet);
  EXPECT_EQ(world.Keys(), (std::vector<std::string>{"NOT_ENOUGH_GOLD"}));
  EXPECT_EQ(helmet.Level, 3);

  wallet().GoldGet(1100, false);
  world.ClearSent();
  equipment().EquipmentPlus(helmet);
  EXPECT_EQ(helmet.Level, 4);
  // The price at rarity 2 and level 3 is 1040, so 1100 - 1040 leaves 60. The same 1040 is also
  // booked under key 2 of the gold record.
  EXPECT_EQ(wallet().GoldCurrent(), 60);
  EXPECT_EQ(*wallet().data.GoldPurchaseCord.Find(2), 1040);
  EXPECT_EQ(world.Keys({"CALLBACK_FRESH_INFO_EQUIPMENT", "CALLBACK_FRESH_BACKPACK"}),
            (std::vector<std::string>{"CALLBACK_FRESH_INFO_EQUIPMENT", "CALLBACK_FRESH_BACKPACK"}));
  EXPECT_EQ(world.Of("INFO_SEND_POPINFO").back().msg1, "Upgraded");
  EXPECT_EQ(GameDataManager::Instance().Load<BackPackSaveData>()->Equipments.Find(500)->Level, 4);
}

TEST_F(EquipmentSystemTest, BuildingTakesExactlyTheFragmentsAndNeedsRoom) {
  equipment().EquipmentFrameGet(200, 9, false);
  world.ClearSent();
  // Nine fragments are one short of the ten a helmet needs; a refused build keeps all nine.
  EXPECT_EQ(equipment().EquipmentBuild(200), nullptr);
  EXPECT_EQ(world.Keys(), (std::vector<std::string>{"NOT_ENOUGH_EQUIPMENTFRAMES"}));
  EXPECT_EQ(equipment().GetFrameNum(200), 9);

  equipment().EquipmentFrameGet(200, 1, true);
  EXPECT_EQ(world.Of("INFO_SEND_POPINFO").back().msg1, "Got Helm fragments");
  const EquipmentData* built = equipment().EquipmentBuild(200);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->CfgID, 200);
  EXPECT_EQ(equipment().GetFrameNum(200), 0);
  EXPECT_EQ(equipment().GetEquipments().Count(), 1u);
  EXPECT_NE(built->ID, equipment().GetEqiupment(0)->ID) << "a fresh identity";

  // The helmet just built is already in the backpack, so 99 more pieces bring it to its limit of
  // 100.
  FillBackpack(99);
  equipment().EquipmentFrameGet(200, 10, false);
  world.ClearSent();
  EXPECT_EQ(equipment().EquipmentBuild(200), nullptr);
  EXPECT_EQ(world.Keys(), (std::vector<std::string>{"NOT_ENOUGH_BACKPACK_SPACE"}));
  // The room is checked before anything is spent, so the ten fragments are still there after the
  // refusal.
  EXPECT_EQ(equipment().GetFrameNum(200), 10);
  engine::LogCapture log;
  EXPECT_EQ(equipment().EquipmentBuild(777), nullptr);
  EXPECT_TRUE(log.Contains("未找到装备配置:777"));
}

TEST_F(EquipmentSystemTest, AFullBackpackRefusesTakingOffButNotWearingIntoAnEmptySlot) {
  FillBackpack(100);
  world.ClearSent();
  EXPECT_FALSE(equipment().EquipmentUnload(EquipmentSystem::weapon));
  // A swap would leave the count unchanged, but the worn weapon has to go into the backpack before
  // the new piece leaves it, so a full backpack blocks this too.
  equipment().EquipmentSet(EquipmentSystem::weapon, 1000);  // occupied: must take off first
  EXPECT_EQ(world.Keys(),
            (std::vector<std::string>{"NOT_ENOUGH_BACKPACK_SPACE", "NOT_ENOUGH_BACKPACK_SPACE"}));
  EXPECT_EQ(equipment().GetEqiupment(0)->CfgID, 100);
  EXPECT_EQ(equipment().GetEquipments().Count(), 100u);

  world.ClearSent();
  // The helmet slot is empty, so nothing has to come back; the piece leaves the backpack and the
  // count drops to 99.
  equipment().EquipmentSet(EquipmentSystem::helmet, 1000);
  EXPECT_EQ(equipment().GetEqiupment(EquipmentSystem::helmet)->ID, 1000);
  EXPECT_EQ(equipment().GetEquipments().Count(), 99u);
  EXPECT_EQ(world.Keys(), (std::vector<std::string>{
                              "CALLBACK_FRESH_BACKPACK", "CALLBACK_FRESH_INFO_EQUIPMENT",
                              "CALLBACK_FRESH_LIST_EQUIPMENT", "CALLBACK_FRESH_ROLE_MODEL"}));
  engine::LogCapture log;
  equipment().EquipmentSet(EquipmentSystem::helmet, 4242);
  EXPECT_TRUE(log.Contains("不存在该装备:4242"));
}

TEST_F(EquipmentSystemTest, SumsCountMainValuesBonusesByTheirRowAndInlaidGemsByLevel) {
  EquipmentData helmet = Piece(200, 0, 1, 600);
  helmet.plusProperty[1] = 50;  // row 2: per mille
  helmet.plusProperty[3] = 30;  // row 3: flat
  helmet.plusProperty[99] = 7;  // no row
  GemsData ruby;                // Attribute 2,10: attack 10 per level
  ruby.id = 31;
  ruby.cfgID = 101;
  ruby.lv = 3;
  helmet.dicGems.Add(1, ruby);
  Give(helmet);
  // The weapon's own attack would count towards property 2 and hide the gem's share, so it comes
  // off before the sums are read.
  equipment().EquipmentUnload(EquipmentSystem::weapon);
  engine::LogCapture log;
  equipment().EquipmentSet(EquipmentSystem::helmet, 600);
  EXPECT_TRUE(log.Contains("错误的配置"));
  // A level 1 helmet of rarity 0 is worth 54, and the flat bonus adds 30. The 50 per mille of
  // property 1 is kept in a separate sum, so the flat sum of that property stays 0.
  EXPECT_EQ(equipment().GetProperty(3), 54 + 30);
  EXPECT_EQ(equipment().GetPercProperty(1), 50);
  EXPECT_EQ(equipment().GetProperty(1), 0);
  EXPECT_EQ(equipment().GetProperty(2), 30) << "the gem's attack, level 3";
  EXPECT_EQ(equipment().GetProperty(99), 0);
  EXPECT_EQ(equipment().GetPercProperty(99), 0);
}

TEST_F(EquipmentSystemTest, SellingPaysLevelPlusOneTimesThePriceAndReturnsTheGems) {
  GemsSystem& gems = world.Get<GemsSystem>();
  // This is a copy, so it does not follow later changes; whether the gem is inlaid is read from
  // the store by its id.
  const GemsData ruby = *gems.CreateGems(101, 1);
  EquipmentData& helmet = Give(Piece(200, 1, 5));
  equipment().GemsInlay(helmet.ID, ruby, 0);
  ASSERT_TRUE(gems.GetGemsSave().gemsDic.Find(ruby.id)->isInlay);
  world.ClearSent();

  // Level 5 pays (5 + 1) x 30 = 180. The helmet reference above is not used after this, since the
  // piece it names is gone.
  equipment().EquipmentSell(500);
  EXPECT_EQ(wallet().GoldCurrent(), 180);
  EXPECT_FALSE(equipment().HasEquipment(500));
  EXPECT_FALSE(gems.GetGemsSave().gemsDic.Find(ruby.id)->isInlay) << "back in the bag";
  EXPECT_EQ(gems.GetBagGems().size(), 1u);
  EXPECT_EQ(world.Count("CALLBACK_FRESH_GOLD"), 1);

  engine::LogCapture log;
  equipment().EquipmentSell(500);
  EXPECT_TRUE(log.Contains("不存在该装备500"));
  EXPECT_EQ(wallet().GoldCurrent(), 180);
}

TEST_F(EquipmentSystemTest, OldConfigIdsAndGemIdSocketsAreReadAtStart) {
  EquipmentData old = Piece(203, 0, 2, 700);  // config 203 is gone: 200 at rarity 3
  // The last two digits of an old id are its rarity. Here they give 99, which is capped at 4.
  EquipmentData tooRare = Piece(299, 0, 0, 701);
  EquipmentData keyed = Piece(200, 0, 0, 702);
  for (int gem = 0; gem < 4; ++gem) {
    GemsData g;
    g.id = 40 + gem;
    g.cfgID = 102;
    g.lv = 1;
    g.isInlay = true;
    // Sockets 0 and 1 by index, two more under their gem ids.
    keyed.dicGems.Add(gem < 2 ? gem : g.id, g);
  }
  keyed.dicGems.Add(44, GemsData{44, 102, 1, "Gem/sapphire", 1, true, 1});
  BackPackSaveData pack;
  pack.Equipments.Add(old.ID, old);
  pack.Equipments.Add(tooRare.ID, tooRare);
  pack.Equipments.Add(keyed.ID, keyed);
  // The records are written to disk past the running systems, which take no notice until the
  // relaunch reads them.
  ASSERT_TRUE(GameDataManager::Instance().Save(pack));
  GemsSaveData store;
  for (int id = 40; id < 45; ++id) store.gemsDic.Add(id, GemsData{id, 102, 1, "", 1, true, 1});
  ASSERT_TRUE(GameDataManager::Instance().Save(store));

  engine::LogCapture log;
  world.Relaunch();
  const EquipmentData& migrated = *equipment().backPackData.Equipments.Find(700);
  EXPECT_EQ(migrated.CfgID, 200);
  EXPECT_EQ(migrated.Rare(), 3);
  // The piece had no bonuses when it was stored; the three are rolled during the load to match its
  // new rarity, and its level is kept.
  EXPECT_EQ(migrated.plusProperty.Count(), 3u);
  EXPECT_EQ(migrated.Level, 2);
  EXPECT_TRUE(log.Contains("更新装备，更新后id为200，稀有度为3,原id为203"));
  EXPECT_EQ(equipment().backPackData.Equipments.Find(701)->Rare(), 4);

  const EquipmentData& seated = *equipment().backPackData.Equipments.Find(702);
  std::vector<int> sockets;
  for (const auto& [socket, gem] : seated.dicGems) sockets.push_back(socket);
  // A piece has three sockets. Gems 40 and 41 keep 0 and 1, gem 42 moves from key 42 to the free
  // socket 2, and nothing is left for 43 and 44.
  EXPECT_EQ(sockets, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(seated.dicGems.Find(2)->id, 42);
  // Gems 43 and 44 found no free socket and are free in the bag again.
  const auto& gems = world.Get<GemsSystem>().GetGemsSave().gemsDic;
  EXPECT_FALSE(gems.Find(43)->isInlay);
  EXPECT_FALSE(gems.Find(44)->isInlay);
  EXPECT_TRUE(gems.Find(42)->isInlay);
  // What was read is what is stored now.
  EXPECT_EQ(GameDataManager::Instance().Load<BackPackSaveData>()->Equipments.Find(702)->dicGems,
            seated.dicGems);
}

TEST_F(EquipmentSystemTest, ItemsAreCountedAnnouncedAndTakenOnlyWhenHeld) {
  world.ClearSent();
  equipment().AddItem(1000, 3);
  ASSERT_EQ(world.Count("SUC_GETITEM"), 1);
  EXPECT_EQ(world.Of("SUC_GETITEM")[0].arg1, 1000);
  EXPECT_EQ(world.Of("SUC_GETITEM")[0].arg2, 3);
  EXPECT_EQ(world.Of("INFO_SEND_POPINFO")[0].msg1, "Got Sweep ticket");
  // The last argument tells whether to take the items or only ask. Asking for 4 of 3 fails, asking
  // for 3 succeeds and leaves them, and taking 2 leaves 1.
  EXPECT_FALSE(equipment().CheckRemoveItem(1000, 4, true));
  EXPECT_TRUE(equipment().CheckRemoveItem(1000, 3, false));
  EXPECT_EQ(equipment().GetItemNum(1000), 3);
  EXPECT_TRUE(equipment().CheckRemoveItem(1000, 2, true));
  EXPECT_EQ(equipment().GetItemNum(1000), 1);
  EXPECT_FALSE(equipment().CheckRemoveItem(1001, 1, false));
}

}  // namespace
}  // namespace vornel

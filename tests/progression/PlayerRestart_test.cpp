/*
 * Plays through the player's systems in one world, relaunches it and checks that the state comes
 * back equal. The steps build on each other: gold and diamonds pay for the purchases, the
 * purchases supply fragments and gems for the later steps, and the helmet has to be built before
 * it can be worn, upgraded and given a gem. Two snapshots are compared first, then single values,
 * and last the saved files are decoded as text.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "campaign/ChapterSystem.h"
#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "data/save/SaveFileTool.h"
#include "progression/CharacterSystem.h"
#include "progression/EquipmentSystem.h"
#include "progression/GemsSynthesis.h"
#include "progression/GemsSystem.h"
#include "progression/MissionSystem.h"
#include "progression/ProgressionWorld.h"
#include "progression/ShopSystem.h"
#include "progression/TrainingSystem.h"
#include "progression/WalletSystem.h"

namespace vornel {
namespace {

using test::ProgressionWorld;

// Everything the player's systems hold, copied.
struct Snapshot {
  WalletSaveData wallet;
  CharacterSaveData characters;
  EquipmentSaveData worn;
  BackPackSaveData backpack;
  // The property sums are compared as well as the pieces, so a restart that loads the equipment
  // but sums it differently is noticed.
  std::map<int, int> flat, perc;
  ChapterSaveData chapters;
  ChapterCacheData run;
  TrainingSaveData training;
  MissionSaveData missions;
  GemsSaveData gems;

  static Snapshot Of(const ProgressionWorld& world) {
    Snapshot s;
    s.wallet = world.Get<WalletSystem>().data;
    s.characters = world.Get<CharacterSystem>().data;
    s.worn = world.Get<EquipmentSystem>().equipmentData;
    s.backpack = world.Get<EquipmentSystem>().backPackData;
    s.flat = world.Get<EquipmentSystem>().Propertys;
    s.perc = world.Get<EquipmentSystem>().PercPropertys;
    s.chapters = world.Get<ChapterSystem>().data;
    // With no run in progress there is no cache to copy, and the field keeps its default value.
    if (const auto& cache = world.Get<ChapterSystem>().cacheData) s.run = *cache;
    s.training = world.Get<TrainingSystem>().data;
    s.missions = world.Get<MissionSystem>().data;
    s.gems = world.Get<GemsSystem>().data;
    return s;
  }
};

TEST(PlayerRestartTest, AfterChangesInEverySystemARestartFindsEveryValueAgain) {
  ProgressionWorld world(engine::DateTime{2025, 3, 10, 12});
  WalletSystem& wallet = world.Get<WalletSystem>();
  EquipmentSystem& equipment = world.Get<EquipmentSystem>();
  ChapterSystem& chapters = world.Get<ChapterSystem>();
  GemsSystem& gems = world.Get<GemsSystem>();

  // Wallet and shop.
  wallet.GoldGet(30000, true);
  wallet.GetDiamond(60, true);
  // Stamina drops to 15 here, and the 25 minutes that follow give 2 points back.
  wallet.StaminaRemove(45);
  ProgressionWorld::Advance(std::chrono::minutes(25));
  wallet.FreshStamina();
  world.Get<ShopSystem>().ShopItemBuy(111);
  world.Get<ShopSystem>().ShopItemBuy(121);
  world.Get<ShopSystem>().ShopItemBuy(501);
  // The same item is bought twice on purpose, so that its shop record has to hold 2 and not just a
  // mark.
  world.Get<ShopSystem>().ShopItemBuy(501);
  // Characters.
  world.Get<CharacterSystem>().CharacterSet(2);
  // Equipment: build, wear, upgrade, items.
  equipment.EquipmentFrameGet(200, 7, true);
  EquipmentData* helmet = equipment.EquipmentBuild(200);
  ASSERT_NE(helmet, nullptr);
  // The id is copied while the piece is in the backpack. Wearing takes it out of there, so later
  // steps reach it by id or through its slot and no longer use the pointer.
  const int helmetId = helmet->ID;
  equipment.EquipmentSet(EquipmentSystem::helmet, helmetId);
  // This changes the data in memory only, so the comparison after the restart also needs a later
  // save that carries it to disk.
  world.Get<TrainingSystem>().data.keyValues[21] = 5;
  equipment.EquipmentPlus(*equipment.GetEqiupment(EquipmentSystem::helmet));
  equipment.AddItem(1000, 4);
  // Gems: synthesis and an inlay into the worn helmet.
  gems.CreateGems(101, 1);
  gems.CreateGems(101, 1);
  GemsSynthesis panel(gems);
  panel.RreshGemsList();
  ASSERT_TRUE(panel.Combine());
  GemsData big;
  // Combine only reports success, so the new gem is looked up in the bag by its level; the check
  // after the loop stops the test if none was found.
  for (const GemsData& gem : gems.GetBagGems()) {
    if (gem.lv == 2) big = gem;
  }
  ASSERT_EQ(big.lv, 2);
  equipment.GemsInlay(helmetId, big, 1);
  // Training.
  world.Get<TrainingSystem>().TrainingUp(2);
  // Chapters: a first clear, a kill, a met enemy, the guide, a sweep and a run in progress.
  chapters.cacheData = std::make_shared<ChapterCacheData>(1);
  chapters.cacheData->Gold = 77;
  chapters.ChapterExit(true);
  chapters.OnSkill(10101);
  chapters.AddReachedRole(3);
  chapters.NextGuideStep();
  ASSERT_TRUE(chapters.CheckCrossChapter(1, eChapterDif::Normal, true));
  // A new cache replaces that of the cleared chapter. This run is left unfinished, so the restart
  // has one to bring back.
  chapters.cacheData = std::make_shared<ChapterCacheData>(2);
  chapters.cacheData->Wave = 1;
  chapters.cacheData->Passives = {1001, 1003};
  chapters.SaveCache();
  chapters.OnRestart();
  // Missions.
  world.Get<MissionSystem>().SaveMissionData(*ConfigManager::GetConfigByID<MissionCfg>(1));

  // Both snapshots are copies. The relaunch comes between them, and references taken before it are
  // not used afterwards.
  const Snapshot before = Snapshot::Of(world);
  world.Relaunch();
  const Snapshot after = Snapshot::Of(world);

  EXPECT_EQ(after.wallet, before.wallet);
  EXPECT_EQ(after.characters, before.characters);
  EXPECT_EQ(after.worn, before.worn);
  EXPECT_EQ(after.backpack, before.backpack);
  EXPECT_EQ(after.flat, before.flat);
  EXPECT_EQ(after.perc, before.perc);
  EXPECT_EQ(after.chapters, before.chapters);
  EXPECT_EQ(after.run, before.run);
  EXPECT_EQ(after.training, before.training);
  EXPECT_EQ(after.missions, before.missions);
  EXPECT_EQ(after.gems, before.gems);

  // And the values themselves, so an empty world on both sides cannot pass.
  EXPECT_EQ(world.Get<WalletSystem>().StaminaCurrent(), 15 + 2 - 3);  // the sweep took 3
  EXPECT_EQ(world.Get<WalletSystem>().CurrentDiamond(), 60 - 20 - 25);
  EXPECT_EQ(world.Get<CharacterSystem>().CurrentCharacterId(), 2);
  EXPECT_EQ(world.Get<EquipmentSystem>().GetEqiupment(EquipmentSystem::helmet)->Level, 1);
  EXPECT_EQ(world.Get<EquipmentSystem>().GetEqiupment(EquipmentSystem::helmet)->dicGems.Count(),
            1u);
  EXPECT_EQ(world.Get<EquipmentSystem>().GetItemNum(1000), 3);
  EXPECT_EQ(world.Get<ChapterSystem>().LastPassedChapter(), 1);
  EXPECT_EQ(world.Get<ChapterSystem>().RestartTime(), 2);
  EXPECT_EQ(world.Get<ChapterSystem>().GetCacheData()->Passives, (std::vector<int>{1001, 1003}));
  EXPECT_EQ(world.Get<TrainingSystem>().GetTrainingLevel(2), 2);
  EXPECT_EQ(world.Get<MissionSystem>().data.missionDic.Count(), 1u);
  // Gems in use stay in the store, so the one in the helmet is among these three.
  EXPECT_EQ(world.Get<GemsSystem>().GetGemsSave().gemsDic.Count(), 3u);
  EXPECT_EQ(*world.Get<WalletSystem>().data.ShopRecords.Find(501), 2);

  // Every record reads back as plain JSON with the save tool.
  struct Shown {
    const char* type;
    const char* fragment;
  };
  // The fragments tie the files to the steps above: 60 - 20 - 25 leaves 15 diamonds, and the
  // mission started 25 minutes after the opening time, 1741608000 + 1500 = 1741609500. They
  // include the space after the colon, so a change in the tool's layout would fail here too.
  for (const Shown& s :
       {Shown{"WalletSaveData", "\"Diamond\": 15"},
        Shown{"CharacterSaveData", "\"CurrentCharacterId\": 2"},
        Shown{"EquipmentSaveData", "\"Level\": 1"}, Shown{"BackPackSaveData", "\"Items\""},
        Shown{"ChapterSaveData", "\"LastPassChapterId\": 1"},
        Shown{"ChapterCacheData", "\"RestartTime\": 2"}, Shown{"TrainingSaveData", "\"keyValues\""},
        Shown{"MissionSaveData", "\"startTimeStamp\": 1741609500"},
        Shown{"GemsSaveData", "\"icon\": \"Gem/ruby\""}}) {
    const SaveFileTool::Outcome decoded =
        SaveFileTool::Decode(GameDataManager::Instance().FilePath(s.type));
    // The type and the tool's own error are added to the message, since a failure inside the loop
    // would not tell which record it was.
    EXPECT_EQ(decoded.exitCode, 0) << s.type << ": " << decoded.error;
    EXPECT_NE(decoded.output.find(s.fragment), std::string::npos) << s.type << "\n"
                                                                  << decoded.output;
  }
}

}  // namespace
}  // namespace vornel

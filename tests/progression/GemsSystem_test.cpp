/*
 * Covers the gem store and the two ways gems leave the free stock: four equal gems fused into one
 * of the next level, and a gem inlaid into a piece of equipment. GemsSystem owns the gems, while
 * GemsSynthesis groups the free ones and keeps a selection that RreshGemsList has to fill before
 * Combine can use it. An inlaid gem stays in the store with a flag set, so the bag, the groups and
 * the free counts must all leave it out.
 */
#include "progression/GemsSystem.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/Log.h"
#include "progression/EquipmentSystem.h"
#include "progression/GemsSynthesis.h"
#include "progression/ProgressionWorld.h"

namespace vornel {
namespace {

using test::ProgressionWorld;
using Group = std::pair<int, int>;  // cfgID, level

class GemsSystemTest : public ::testing::Test {
 protected:
  GemsSystem& gems() { return world.Get<GemsSystem>(); }
  EquipmentSystem& equipment() { return world.Get<EquipmentSystem>(); }
  void Make(int cfgID, int count, int lv = 1) {
    // A failed ASSERT in a helper leaves only the helper, so the calling test would go on with
    // fewer gems than it asked for.
    for (int i = 0; i < count; ++i) ASSERT_TRUE(gems().CreateGems(cfgID, lv));
  }
  // Reduces each group to config, level and number, so that a whole grouping can be compared in
  // one step, order included.
  std::vector<std::pair<Group, int>> Groups() {
    std::vector<std::pair<Group, int>> out;
    for (const GemsData& g : GemsSynthesis(gems()).BuildGroups())
      out.push_back({{g.cfgID, g.lv}, g.num});
    return out;
  }
  int Free(int cfgID, int lv) { return gems().FreeGemCount(cfgID, lv); }

  ProgressionWorld world;
};

TEST_F(GemsSystemTest, FourOfALevelMakeOneOfTheNextAndThePanelMovesOn) {
  Make(101, 5);
  Make(102, 3);
  GemsSynthesis panel(gems());
  panel.RreshGemsList();
  ASSERT_TRUE(panel.smallGem);
  // Five gems of 101 are enough for a synthesis and three of 102 are not, so the panel picks 101
  // and offers a level 2 gem as the result.
  EXPECT_EQ(panel.smallGem->cfgID, 101);
  EXPECT_EQ(panel.smallGem->num, 5);
  EXPECT_EQ(panel.bossGem->lv, 2);
  world.ClearSent();

  // Four of the five go and one of level 2 is added, which leaves 1 + 1 + 3 = 5 gems in the store.
  EXPECT_TRUE(panel.Combine());
  EXPECT_EQ(Free(101, 1), 1);
  EXPECT_EQ(Free(101, 2), 1);
  EXPECT_EQ(Free(102, 1), 3);
  EXPECT_EQ(world.Keys({"UI_HAS_COMPOUND", "CALLBACK_FRESH_GEMSSYN_LIST"}),
            (std::vector<std::string>{"UI_HAS_COMPOUND", "CALLBACK_FRESH_GEMSSYN_LIST"}));
  // Combine refreshes the panel itself, so the selection is already empty here and the next
  // attempt only sends a notice.
  EXPECT_FALSE(panel.smallGem) << "no group reaches four now";
  EXPECT_FALSE(panel.Combine());
  EXPECT_EQ(world.Of("UI_GEM_NO_SYN").size(), 1u);
  // The store on disk holds what is left.
  EXPECT_EQ(GameDataManager::Instance().Load<GemsSaveData>()->gemsDic.Count(), 5u);
}

TEST_F(GemsSystemTest, GroupsAreOrderedByConfigThenByFirstAppearance) {
  Make(102, 4);
  Make(101, 1, 2);
  Make(101, 4);
  // The gems of 102 were made first, yet 101 leads because configs are sorted. Inside 101, level 2
  // stands before level 1 because it was made first.
  EXPECT_EQ(Groups(),
            (std::vector<std::pair<Group, int>>{{{101, 2}, 1}, {{101, 1}, 4}, {{102, 1}, 4}}));
  GemsSynthesis panel(gems());
  panel.RreshGemsList();
  ASSERT_TRUE(panel.smallGem);
  EXPECT_EQ(panel.smallGem->cfgID, 101) << "the lower config first";
  // The first group holds a single gem, so the panel passes over it and takes the first one that
  // reaches four.
  EXPECT_EQ(panel.smallGem->lv, 1);
}

TEST_F(GemsSystemTest, InlaidGemsAndGemsWithoutARowStayOutOfSynthesis) {
  Make(101, 4);
  const int inlaid = gems().GetGemsSave().gemsDic.begin()->first;
  gems().SetGemsState(inlaid, true);
  // A gem whose row is gone: one error naming the id, however many such gems.
  for (int id = 900; id < 905; ++id)
    gems().GetGemsSave().gemsDic.Add(id, GemsData{id, 999, 1, "", 1, false, 1});
  engine::LogCapture log;
  // One of the four is inlaid, so three count. The five gems of config 999 would be enough for a
  // synthesis on their own and must not form a group.
  EXPECT_EQ(Groups(), (std::vector<std::pair<Group, int>>{{{101, 1}, 3}}));
  int errors = 0;
  for (const auto& line : log.Lines()) errors += line.text.find("999") != std::string::npos;
  EXPECT_EQ(errors, 1);
  GemsSynthesis panel(gems());
  panel.RreshGemsList();
  EXPECT_FALSE(panel.smallGem);
}

TEST_F(GemsSystemTest, AStalePanelMintsNothing) {
  Make(103, 4);
  GemsSynthesis panel(gems());
  panel.RreshGemsList();
  ASSERT_TRUE(panel.smallGem);
  gems().RemoveGemsByCfgID(103, 1);
  // The panel still shows four gems, but one has gone since. Combine has to count again before it
  // takes anything; otherwise three gems would pay for a new one.
  EXPECT_FALSE(panel.Combine());
  EXPECT_EQ(Free(103, 1), 3);
  EXPECT_EQ(Free(103, 2), 0);
}

TEST_F(GemsSystemTest, TheBagInlaysIntoAFreeSocketAndUnloadsBackIntoTheBag) {
  Make(101, 1);
  const GemsData ruby = gems().GetBagGems().at(0);
  const int weapon = equipment().GetEqiupment(0)->ID;

  // An occupied socket refuses even with a gem chosen; no choice refuses too.
  gems().OpenGemBag(77, weapon, 0);
  gems().SelectBagGem(ruby);
  world.ClearSent();
  EXPECT_FALSE(gems().GemBagAdd());
  gems().OpenGemBag(0, weapon, 0);
  gems().SelectBagGem(std::nullopt);
  EXPECT_FALSE(gems().GemBagAdd());
  gems().GemBagRemove();
  EXPECT_EQ(world.Keys(),
            (std::vector<std::string>{"UI_HAS_INLAY_GEM", "UI_GEM_NO_SEL", "UI_GEM_NO_INLAY"}));

  const int attackBefore = equipment().GetProperty(2);
  // The bag is still open on the empty socket from before, so only the choice of a gem was
  // missing.
  gems().SelectBagGem(ruby);
  world.ClearSent();
  EXPECT_TRUE(gems().GemBagAdd());
  EXPECT_EQ(world.Keys({"CALLBACK_FRESH_GEMSLIST_ITEM", "UI_GEM_HAS_INLAY",
                        "CALLBACK_FRESH_GEMSSYN_LIST"}),
            (std::vector<std::string>{"CALLBACK_FRESH_GEMSLIST_ITEM", "UI_GEM_HAS_INLAY",
                                      "CALLBACK_FRESH_GEMSSYN_LIST"}));
  EXPECT_TRUE(gems().GetGemsSave().gemsDic.Find(ruby.id)->isInlay);
  EXPECT_EQ(equipment().GetEqiupment(0)->dicGems.Find(0)->id, ruby.id);
  EXPECT_TRUE(gems().GetBagGems().empty());
  EXPECT_EQ(equipment().GetProperty(2), attackBefore + 10) << "a worn ruby adds its attack";
  // The gem sits in a worn piece, so the record of worn equipment has to be written, not just the
  // gem store.
  EXPECT_EQ(GameDataManager::Instance().Load<EquipmentSaveData>()->Equipments[0].dicGems.Count(),
            1u);

  gems().CloseGemBag();
  // The bag is opened again with the id of the gem now in the socket, because GemBagRemove acts on
  // the id it was opened with.
  gems().OpenGemBag(ruby.id, weapon, 0);
  gems().GemBagRemove();
  EXPECT_FALSE(gems().GetGemsSave().gemsDic.Find(ruby.id)->isInlay);
  EXPECT_TRUE(equipment().GetEqiupment(0)->dicGems.Empty());
  EXPECT_EQ(gems().GetBagGems().size(), 1u);
  EXPECT_EQ(Groups(), (std::vector<std::pair<Group, int>>{{{101, 1}, 1}}));
  EXPECT_EQ(gems().curEquipGemSelID, 0) << "a successful unload clears the selection";
  EXPECT_EQ(equipment().GetProperty(2), attackBefore);
}

TEST_F(GemsSystemTest, UnknownGemsAndIdsChangeNothing) {
  engine::LogCapture log;
  EXPECT_FALSE(gems().CreateGems(555, 1));
  EXPECT_TRUE(log.ContainsFragment("GemsCfg has no row 555"));
  gems().SetGemsState(12345, true);
  gems().RemoveGems(12345);
  EXPECT_FALSE(gems().RemoveGemsByCfgID(101, 1));
  EXPECT_TRUE(gems().GetGemsSave().gemsDic.Empty());
  // Calls that find no gem must not ask the list to refresh either.
  EXPECT_EQ(world.Count("CALLBACK_FRESH_GEMSLIST_ITEM"), 0);
}

}  // namespace
}  // namespace vornel

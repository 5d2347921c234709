/*
 * Plays the equipment, gem, character and property screens from the lobby as a player would, and
 * compares what they show with the systems behind them. Tests enter a loaded lobby, give the
 * player pieces, fragments, gems or gold directly through the systems, and then work through taps
 * on object paths. List entries carry an ID in their name, which is how a test finds the entry for
 * the thing it has just granted. Panels fade in and out, so frames are run after opening one, and
 * a closing one is waited for where the next tap lies under it.
 */
#include <gtest/gtest.h>

#include <string>

#include "campaign/ChapterSystem.h"
#include "data/assets/LoadManager.h"
#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "data/save/EquipmentData.h"
#include "data/text/TextManager.h"
#include "progression/CharacterSystem.h"
#include "progression/EquipmentSystem.h"
#include "progression/GemsSystem.h"
#include "progression/WalletSystem.h"
#include "ui/screens/EquipmentInfoIntroUI.h"
#include "ui/screens/EquipmentUI.h"
#include "ui/screens/LobbyGame.h"
#include "ui/screens/PropertyUI.h"
#include "ui/screens/RoleUI.h"

namespace vornel::test {
namespace {

class EquipmentScreensTest : public LobbyGame {
 public:
  // Boots the game, saves a chapter state that is past the newcomer stage, closes the screens
  // opened by the boot and loads the lobby scene. The wait covers both the load and the loading
  // screen, which would otherwise still take the taps. A gold value of 0 leaves the wallet as it
  // is.
  void EnterLobby(int gold = 0) {
    Boot();
    ChapterSystem* chapters = Aspect<ChapterSystem>();
    chapters->data.IsNewer = false;
    chapters->data.HasJudge = true;
    chapters->Save();
    if (gold > 0) Aspect<WalletSystem>()->GoldGet(gold, false);
    UIManager::Instance().CloseAllUI();
    ASSERT_TRUE(LoadManager::Instance().StartLoadLevel(LoadManager::LOBBY_SCENE_ID));
    ASSERT_TRUE(FramesUntil([this] { return !LoadManager::Instance().IsLoading() && !IsOpen("LoadingUI"); }));
  }
  void OpenTab(const std::string& tab, const std::string& screen) {
    Tap("LobbyUI/Frame/Tabs/" + tab);
    ASSERT_TRUE(IsOpen(screen)) << tab;
  }
  // Backpack pieces of equipment 101 until the backpack holds `count`.
  void FillBackpack(int count) {
    // The argument is a total, not an amount to add: asking for 5 when 4 are held adds one piece,
    // and asking for fewer than are held adds none.
    EquipmentSystem* equipment = Aspect<EquipmentSystem>();
    while (static_cast<int>(equipment->GetEquipments().Count()) < count) equipment->EquipmentGet(101);
  }
  // The list toggles share this container. Built pieces appear in it as Piece plus their own ID,
  // fragments as Frames plus the config ID.
  static constexpr const char* kContent = "EquipmentUI/Frame/Lower/List/Viewport/Content";
};

TEST_F(EquipmentScreensTest, ThePieceListIsAlignedLeftBelowFivePiecesAndCentredFromFive) {
  EnterLobby();
  const struct {
    int pieces;
    bool centred;
  } cases[] = {{4, false}, {5, true}};
  for (const auto& c : cases) {
    FillBackpack(c.pieces);
    OpenTab("Equipment", "EquipmentUI");
    // Fetched again in each pass, since the tab has been left and reopened in between.
    auto* screen = UIManager::Instance().GetUI<EquipmentUI>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Find(kContent)->ChildCount(), static_cast<std::size_t>(c.pieces));
    EXPECT_EQ(screen->ListCentred(), c.centred) << c.pieces;
    // Leaving the tab lets the next pass open the screen afresh with the fifth piece in the list.
    Tap("LobbyUI/Frame/Tabs/Chapter");
  }
}

TEST_F(EquipmentScreensTest, APieceIsWornUpgradedTakenOffAndSoldFromItsScreen) {
  EnterLobby(50000);
  FillBackpack(1);
  // This is the key of the single piece held, not config ID 101, and it is the number used in the
  // entry's name.
  const int id = Aspect<EquipmentSystem>()->GetEquipments().begin()->first;
  OpenTab("Equipment", "EquipmentUI");
  Tap(std::string(kContent) + "/Piece" + std::to_string(id));
  ASSERT_TRUE(IsOpen("EquipmentInfoUI"));
  Frames(10);
  EXPECT_TRUE(Shown("EquipmentInfoUI/Frame/Panel/SellBtn"));
  Tap("EquipmentInfoUI/Frame/Panel/EquipBtn");
  // The fading panel still covers the slots, so the tap on the weapon slot has to wait for it.
  WaitGone("EquipmentInfoUI");
  ASSERT_NE(Aspect<EquipmentSystem>()->GetEqiupment(0), nullptr);
  EXPECT_EQ(Aspect<EquipmentSystem>()->GetEqiupment(0)->ID, id);

  // Worn: the slot opens it; an upgrade within the training costs gold and shows +1.
  Tap("EquipmentUI/Frame/Upper/Slots/Weapon/Slot");
  Frames(10);
  EXPECT_TRUE(Shown("EquipmentInfoUI/Frame/Panel/UpgradeBtn"));
  EXPECT_FALSE(Shown("EquipmentInfoUI/Frame/Panel/SellBtn"));
  // Starts listening before the first upgrade, so the empty list after it proves that the upgrade
  // was not held back by training.
  Heard gate(MsgDefine::NOT_ENOUGH_EQUIPMENT_TRAINING);
  Tap("EquipmentInfoUI/Frame/Panel/UpgradeBtn");
  EXPECT_EQ(Aspect<EquipmentSystem>()->GetEqiupment(0)->Level, 1);
  EXPECT_TRUE(gate.Args().empty());
  // The next level waits for the weapon training: refused with its tip, nothing spent.
  const int gold = Aspect<WalletSystem>()->GoldCurrent();
  Tap("EquipmentInfoUI/Frame/Panel/UpgradeBtn");
  EXPECT_EQ(Aspect<EquipmentSystem>()->GetEqiupment(0)->Level, 1);
  EXPECT_EQ(gate.Args().size(), 1u);
  EXPECT_EQ(Aspect<WalletSystem>()->GoldCurrent(), gold);
  Tap("EquipmentInfoUI/Frame/Panel/UnloadBtn");
  WaitGone("EquipmentInfoUI");
  // Taking the piece off keeps it under the same ID, so its list entry can be tapped by the same
  // name for the sale.
  EXPECT_TRUE(Aspect<EquipmentSystem>()->HasEquipment(id));

  // Read after the upgrade has been paid for, so the comparison below sees the sale alone.
  const int beforeSale = Aspect<WalletSystem>()->GoldCurrent();
  Tap(std::string(kContent) + "/Piece" + std::to_string(id));
  Frames(10);
  Tap("EquipmentInfoUI/Frame/Panel/SellBtn");
  EXPECT_FALSE(Aspect<EquipmentSystem>()->HasEquipment(id));
  EXPECT_GT(Aspect<WalletSystem>()->GoldCurrent(), beforeSale);
  // Boots again on the same data folder, which shows that the sale was saved and the piece does
  // not come back.
  Restart();
  EXPECT_FALSE(Aspect<EquipmentSystem>()->HasEquipment(id));
}

TEST_F(EquipmentScreensTest, BuildingWithTwiceTheFragmentsBuildsOnceAndStaysOpenThenTheSecondBuildCloses) {
  EnterLobby();
  const EquipmentCfg* cfg = ConfigManager::GetConfigByID<EquipmentCfg>(101);
  ASSERT_NE(cfg, nullptr);
  // Exactly two builds' worth. With a BuildCount of 20, say, 40 fragments are granted, the first
  // build leaves 20 and the count reads 20/20, and the second leaves 0 and closes the screen.
  Aspect<EquipmentSystem>()->EquipmentFrameGet(101, 2 * cfg->BuildCount, false);
  OpenTab("Equipment", "EquipmentUI");
  Tap("EquipmentUI/Frame/Toggles/Frames");
  Tap(std::string(kContent) + "/Frames101");
  ASSERT_TRUE(IsOpen("EquipmentInfoIntroUI"));
  Frames(10);
  // The baseline is taken before either build, so both new pieces show up as before + 2.
  const std::size_t before = Aspect<EquipmentSystem>()->GetEquipments().Count();
  Tap("EquipmentInfoIntroUI/Frame/Panel/Build/BuildBtn");
  EXPECT_TRUE(IsOpen("EquipmentInfoIntroUI"));
  EXPECT_EQ(TextAt("EquipmentInfoIntroUI/Frame/Panel/Build/Count"),
            std::to_string(cfg->BuildCount) + "/" + std::to_string(cfg->BuildCount));
  Tap("EquipmentInfoIntroUI/Frame/Panel/Build/BuildBtn");
  EXPECT_FALSE(IsOpen("EquipmentInfoIntroUI"));
  EXPECT_EQ(Aspect<EquipmentSystem>()->GetEquipments().Count(), before + 2);
  EXPECT_EQ(Aspect<EquipmentSystem>()->GetFrameNum(101), 0);
}

TEST_F(EquipmentScreensTest, AnUnbuiltPiecePreviewsTheRaritiesABuildCanRollNotItsTier) {
  EnterLobby();
  OpenTab("Equipment", "EquipmentUI");
  Tap("EquipmentUI/Frame/Toggles/Frames");
  // No fragments are granted here, so the entries must be listed and open without any. The
  // expected text is the same for all three IDs; the configured rarity is printed only when the
  // check fails.
  for (int id : {100, 102, 103}) {
    const EquipmentCfg* cfg = ConfigManager::GetConfigByID<EquipmentCfg>(id);
    ASSERT_NE(cfg, nullptr);
    Tap(std::string(kContent) + "/Frames" + std::to_string(id));
    ASSERT_TRUE(IsOpen("EquipmentInfoIntroUI")) << id;
    Frames(10);
    EXPECT_EQ(TextAt("EquipmentInfoIntroUI/Frame/Panel/Rarity"), "Random: Common to Legendary")
        << id << " (tier rarity " << cfg->Rare << ")";
    Tap("EquipmentInfoIntroUI/Frame/Panel/CloseBtn");
    WaitGone("EquipmentInfoIntroUI");
  }
}

TEST_F(EquipmentScreensTest, GemsAreInlaidFromTheBagAndFourCombineIntoTheNextLevel) {
  EnterLobby();
  GemsSystem* gems = Aspect<GemsSystem>();
  // Five gems are one more than a combination uses: four become one level-2 gem and one level-1
  // gem is left, too few to combine again, so the empty notice appears.
  for (int i = 0; i < 5; ++i) gems->CreateGems(101, 1);
  OpenTab("Equipment", "EquipmentUI");
  Tap("EquipmentUI/Frame/Toggles/Gems");
  EXPECT_TRUE(Shown("EquipmentUI/Frame/Lower/Synthesis/CombineBtn"));
  EXPECT_FALSE(Shown("EquipmentUI/Frame/Lower/Synthesis/Empty"));
  Tap("EquipmentUI/Frame/Lower/Synthesis/CombineBtn");
  EXPECT_EQ(gems->FreeGemCount(101, 1), 1);
  EXPECT_EQ(gems->FreeGemCount(101, 2), 1);
  EXPECT_TRUE(Shown("EquipmentUI/Frame/Lower/Synthesis/Empty"));

  // The worn weapon's first socket takes the level-2 gem from the bag.
  Tap("EquipmentUI/Frame/Upper/Slots/Weapon/Slot");
  // The test puts no weapon on, so it relies on the player already wearing one in slot 0.
  Frames(10);
  Tap("EquipmentInfoUI/Frame/Panel/Sockets/Socket0");
  ASSERT_TRUE(IsOpen("GemsBagUI"));
  Frames(10);
  engine::GameObject* list = Find("GemsBagUI/Frame/Panel/List");
  ASSERT_NE(list, nullptr);
  // The leftover level-1 gem and the new level-2 gem.
  EXPECT_EQ(list->ChildCount(), 2u);
  // The last gem in the bag is taken to be the level-2 one; the title checked below confirms it.
  const int gemId = gems->GetBagGems().back().id;
  Tap("GemsBagUI/Frame/Panel/List/Gem" + std::to_string(gemId));
  ASSERT_TRUE(IsOpen("CommonDescUI"));
  EXPECT_EQ(TextAt("CommonDescUI/Frame/Panel/Title"), "Ruby (Lv 2)");
  TapOutside();
  // The description lies over the bag and has to be gone before the add button can be reached.
  WaitGone("CommonDescUI");
  Tap("GemsBagUI/Frame/Panel/AddBtn");
  EXPECT_FALSE(IsOpen("GemsBagUI"));
  ASSERT_NE(Aspect<EquipmentSystem>()->GetEqiupment(0)->dicGems.Find(0), nullptr);
  // The gems of a piece are keyed by socket index, so key 0 matches Socket0.
  EXPECT_EQ(Aspect<EquipmentSystem>()->GetEqiupment(0)->dicGems.Find(0)->id, gemId);
  EXPECT_TRUE(Shown("EquipmentInfoUI/Frame/Panel/Sockets/Socket0/Icon"));
}

TEST_F(EquipmentScreensTest, ThePerSlotScreenListsTheSlotsPiecesAndWearsTheChosenOne) {
  EnterLobby();
  FillBackpack(2);
  OpenTab("Equipment", "EquipmentUI");
  // Opens the screen through its message instead of a tap; the 0 is the slot, the same one read
  // back after equipping.
  MsgManager::Instance().SendMessage(MsgDefine::OPEN_UI_CHANGE_EQEUIPMENT, 0);
  ASSERT_TRUE(IsOpen("EquipmentSetUI"));
  Frames(10);
  EXPECT_EQ(TextAt("EquipmentSetUI/Frame/Panel/Info/Name"), TextManager::GetText(130006));
  engine::GameObject* list = Find("EquipmentSetUI/Frame/Panel/List");
  ASSERT_NE(list, nullptr);
  // Both granted pieces are of config 101 and belong to this slot, so both are listed.
  ASSERT_EQ(list->ChildCount(), 2u);
  const int id = Aspect<EquipmentSystem>()->GetEquipments().begin()->first;
  Tap("EquipmentSetUI/Frame/Panel/List/Piece" + std::to_string(id));
  EXPECT_TRUE(Shown("EquipmentSetUI/Frame/Panel/Info/EquipBtn"));
  Tap("EquipmentSetUI/Frame/Panel/Info/EquipBtn");
  EXPECT_EQ(Aspect<EquipmentSystem>()->GetEqiupment(0)->ID, id);
  // The worn slots are shown again, which closes the per-slot screen.
  EXPECT_FALSE(IsOpen("EquipmentSetUI"));
}

TEST_F(EquipmentScreensTest, TheCharacterListWrapsAtBothEnds) {
  EnterLobby();
  OpenTab("Role", "RoleUI");
  auto* roles = UIManager::Instance().GetUI<RoleUI>();
  ASSERT_NE(roles, nullptr);
  int last = 0;
  // Leaves the ID of the last character in config order, which is where a step left from the first
  // one must land.
  for (const CharacterCfg& cfg : ConfigManager::GetConfigList<CharacterCfg>()) last = cfg.ID;
  EXPECT_EQ(roles->Shown(), Aspect<CharacterSystem>()->CurrentCharacterId());
  EXPECT_TRUE(Shown("RoleUI/Frame/Info/InUse"));
  Tap("RoleUI/Frame/LeftBtn");
  EXPECT_EQ(roles->Shown(), last);
  // The last character is not owned yet, so it is offered for sale instead of being marked as in
  // use.
  EXPECT_TRUE(Shown("RoleUI/Frame/Info/BuyBtn"));
  Tap("RoleUI/Frame/RightBtn");
  EXPECT_EQ(roles->Shown(), 1);
  // The close button hands over to the equipment tab.
  Tap("RoleUI/Frame/CloseBtn");
  EXPECT_TRUE(IsOpen("EquipmentUI"));
  EXPECT_FALSE(IsOpen("RoleUI"));
}

TEST_F(EquipmentScreensTest, PropertyRowsCombineEquipmentTrainingAndTheEquipmentPercentage) {
  // Row 0 gives 180, which is (100 + 50) * 1.2 with the 200 counted in thousandths. Row 2 gives
  // 1250, which is 1000 * 1.25, so the two 999s do not enter it. Row 5 turns 40 + 10 thousandths
  // into 5%.
  const struct {
    int row, E, T, P;
    const char* shown;
  } cases[] = {{0, 100, 50, 200, "180"}, {2, 999, 999, 250, "1250"}, {5, 40, 10, 0, "5%"},
               {7, 100, 0, 100, "161%"}};
  // RowValue is static and is checked before the game is booted.
  for (const auto& c : cases) EXPECT_EQ(PropertyUI::RowValue(c.row, c.E, c.T, c.P), c.shown) << c.row;
  EnterLobby();
  OpenTab("Equipment", "EquipmentUI");
  Tap("EquipmentUI/Frame/Upper/PropertyBtn");
  ASSERT_TRUE(IsOpen("PropertyUI"));
  Frames(10);
  // Fits the row 2 case above with no percentage bonus: 1000 * 1.
  EXPECT_EQ(TextAt("PropertyUI/Frame/Panel/Row2/Value"), "1000");
  Tap("PropertyUI/Frame/Panel/Row0/InfoBtn");
  ASSERT_TRUE(IsOpen("CommonDescUI"));
  EXPECT_EQ(TextAt("CommonDescUI/Frame/Panel/Title"), TextManager::GetText(160010));
}

}  // namespace
}  // namespace vornel::test

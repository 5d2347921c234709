/*
 * Opens the lobby's tabs and popups in five languages and measures their texts and buttons against
 * the size rules. Check does the measuring for one open screen and returns its problems as lines
 * of text without failing the test. The test gathers these lines across languages and screens and
 * reports them in one expectation at the end, so a single run lists what has to be mended. A last
 * step puts in a label that is too long, to show that Check does find such a fault.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/ChapterSystem.h"
#include "data/assets/LoadManager.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigManager.h"
#include "data/text/TextManager.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/screens/ItemBuyUI.h"
#include "ui/screens/LobbyGame.h"
#include "ui/screens/StageInfoUI.h"

namespace vornel::test {
namespace {

// Every screen between runs, laid out at 1080x1920, in each of the five languages: no text
// runs past its rectangle, none is below 28 px, and every button is at least 88 px tall.
class ScreenLayoutTest : public LobbyGame {
 public:
  ScreenLayoutTest() { TTF_Init(); }
  ~ScreenLayoutTest() override { TTF_Quit(); }

  void EnterLobby() {
    Boot();
    ChapterSystem* chapters = Aspect<ChapterSystem>();
    chapters->data.IsNewer = false;
    chapters->data.HasJudge = true;
    chapters->data.GuideStep = 1;
    chapters->Save();
    UIManager::Instance().CloseAllUI();
    ASSERT_TRUE(LoadManager::Instance().StartLoadLevel(LoadManager::LOBBY_SCENE_ID));
    // Measuring has to wait for the loading screen to close as well, which happens some frames
    // after the load itself is done.
    ASSERT_TRUE(FramesUntil([this] { return !LoadManager::Instance().IsLoading() && !IsOpen("LoadingUI"); }));
  }

  engine::FontLibrary fonts;

  // The problems of one open screen, one line each.
  std::vector<std::string> Check(const std::string& screen) {
    std::vector<std::string> problems;
    engine::GameObject* root = Find(screen);
    // A screen that failed to open becomes a problem line like the others, so the run goes on to
    // the remaining screens and the miss still fails the test.
    if (root == nullptr) return {screen + " is not open"};
    std::vector<engine::Text*> texts;
    root->GetComponentsInChildren(texts, false);
    for (engine::Text* text : texts) {
      // Hidden and empty texts draw nothing that could run over, so they are passed by.
      if (!text->GetGameObject().ActiveInHierarchy() || text->GetText().empty()) continue;
      const engine::Rect rect = text->ScreenRectUi();
      const std::string where = screen + ": " + text->GetGameObject().Name() + " \"" + text->GetText() + "\"";
      // The three rules are tested one after another, so a single text can add up to three lines:
      // too small, too tall and too wide.
      if (text->FontSize() < 28) problems.push_back(where + " is " + std::to_string(text->FontSize()) + " px");
      // Laid out with the real fonts at the reference size (the canvas scale is 1 here):
      // taller than the box, or a word wider than it.
      engine::TextLayoutResult laid;
      // A wrapping text is broken at the width of its rectangle, so too many words show up as
      // extra height. Too much width then points to a word that can't be broken, or to a text that
      // doesn't wrap at all.
      engine::LayoutText(text->Runs(), static_cast<float>(text->FontSize()),
                         text->Overflow() == engine::Text::HorizontalOverflow::Wrap, rect.width,
                         text->LineSpacing(), fonts.Metrics(text->Font()), laid);
      const float height = laid.height;
      const float width = laid.width;
      // One pixel of slack takes up fractions from the font metrics: in a box 40 high, 40.8 passes
      // and 41.5 is reported as "needs 41 px of 40".
      if (height > rect.height + 1.0f)
        problems.push_back(where + " needs " + std::to_string(static_cast<int>(height)) + " px of " +
                           std::to_string(static_cast<int>(rect.height)));
      if (width > rect.width + 1.0f)
        problems.push_back(where + " is " + std::to_string(static_cast<int>(width)) + " px wide in " +
                           std::to_string(static_cast<int>(rect.width)));
    }
    std::vector<engine::Button*> buttons;
    root->GetComponentsInChildren(buttons, false);
    for (engine::Button* button : buttons) {
      // The height is that of the graphic on the button's own object. A button without one has no
      // rectangle to measure here and is skipped.
      auto* graphic = button->GetGameObject().GetComponent<engine::Graphic>();
      if (graphic == nullptr || !button->GetGameObject().ActiveInHierarchy()) continue;
      const float height = graphic->ScreenRectUi().height;
      // Allows half a pixel for rounding: 87.5 passes, 87.4 is reported.
      if (height + 0.5f < 88.0f)
        problems.push_back(screen + ": button " + button->GetGameObject().Name() + " is " + std::to_string(height) + " px tall");
    }
    return problems;
  }
};

TEST_F(ScreenLayoutTest, EveryLobbyScreenFitsItsTextsInEveryLanguage) {
  EnterLobby();
  // Each pair holds the tab's object name and the screen it opens. A new tab needs an entry here
  // to be measured.
  const char* tabs[][2] = {{"Chapter", "ChapterUI"},     {"Training", "TrainingUI"}, {"Role", "RoleUI"},
                           {"Equipment", "EquipmentUI"}, {"Shop", "ShopUI"},         {"BackPack", "BackpackUI"},
                           {"Mission", "MissionUI"}};
  const char* popups[] = {"LobbySettingUI", "StaminaInfoUI", "NewerWarrningUI", "FirstWinUI", "PropertyUI",
                          "CommonDescUI",   "GuideUI_Lobby", "EquipmentSetUI"};
  std::vector<std::string> problems;
  for (LanguageType language : {LanguageType::cn, LanguageType::en, LanguageType::tcn, LanguageType::gcn,
                                LanguageType::jp}) {
    // The language changes while the lobby stays open, so texts already on screen have to follow
    // it. The two frames give them time to do so before anything is measured.
    TextManager::SetLanguageType(language);
    Frames(2);
    for (const auto& tab : tabs) {
      Tap(std::string("LobbyUI/Frame/Tabs/") + tab[0]);
      for (const std::string& p : Check(tab[1])) problems.push_back(p);
    }
    // The lobby's own frame is measured once per language, with the last tab of the list still on.
    for (const std::string& p : Check("LobbyUI")) problems.push_back(p);
    for (const char* popup : popups) {
      UIManager::Instance().OpenUI(popup);
      Frames(10);
      for (const std::string& p : Check(popup)) problems.push_back(p);
      // Closed before the next one opens, so that popups don't pile up over each other or over the
      // tabs tapped in the next language.
      UIManager::Instance().CloseUI(popup);
      Frames(10);
    }
    for (int chapter : {1, 12}) {
      auto* stage = UIManager::Instance().OpenUI<StageInfoUI>();
      // The screen is opened first and given its chapter afterwards, so the frames that follow are
      // needed before its texts are measured.
      stage->SetChapterInfo(ConfigManager::GetConfigByID<ChapterCfg>(chapter));
      Frames(10);
      for (const std::string& p : Check("StageInfoUI")) problems.push_back(p);
      UIManager::Instance().CloseUI("StageInfoUI");
      Frames(10);
    }
    auto* buy = UIManager::Instance().OpenUI<ItemBuyUI>();
    buy->SetUp(ChapterSystem::SweepTicketId, 1);
    Frames(10);
    for (const std::string& p : Check("ItemBuyUI")) problems.push_back(p);
    UIManager::Instance().CloseUI("ItemBuyUI");
    Frames(10);
  }
  // Joined into one message because the single expectation below stands for the whole sweep.
  std::string all;
  for (const std::string& p : problems) all += p + "\n";
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << all;

  // The check itself sees a word too long for a tab.
  Find("LobbyUI/Frame/Tabs/Shop/Label")->GetComponent<engine::Text>()->SetText("Merchandising");
  // Runs in the last language of the loop. Exactly one problem is expected, so the lobby must have
  // no others and the long word must break just one rule: too wide, but not too tall as well.
  const std::vector<std::string> caught = Check("LobbyUI");
  ASSERT_EQ(caught.size(), 1u);
  EXPECT_NE(caught[0].find("Merchandising"), std::string::npos);
}

}  // namespace
}  // namespace vornel::test

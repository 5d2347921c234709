/*
 * Opens the title screen and the language screen through the UI manager and checks what they show,
 * what they call and which screen is left open. The screens reach the rest of the game through
 * static hooks, so the tests put in lambdas that count calls or give a fixed answer, then read the
 * outcome from those counters, the captured log and the open screens. The hooks and the two
 * manager instances outlive a single test, so the fixture clears them both before and after it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/BattleManager.h"
#include "data/assets/LoadManager.h"
#include "data/save/ChapterCacheData.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiWorld.h"
#include "ui/screens/StartUI.h"
#include "ui/screens/TranLanUI.h"

namespace vornel::test {
namespace {

class StartScreensTest : public UiWorld {
 public:
  StartScreensTest() {
    LoadManager::ResetInstance();
    BattleManager::ResetInstance();
    StartUI::SetHooks({});
    TranLanUI::SetHooks({});
  }
  // The hooks go first: they may still hold lambdas that captured the test body's locals by
  // reference, and those locals are gone by the time the destructor runs.
  ~StartScreensTest() override {
    StartUI::SetHooks({});
    TranLanUI::SetHooks({});
    BattleManager::ResetInstance();
    LoadManager::ResetInstance();
  }

  // Taps the middle of an element's graphic.
  void TapOn(engine::GameObject* go) {
    // A failed ASSERT leaves this helper only; the calling test goes on without the tap.
    ASSERT_NE(go, nullptr);
    const engine::Rect r = go->GetComponent<engine::Graphic>()->ScreenRectUi();
    TapAt(r.x + r.width / 2, r.y + r.height / 2);
  }
};

TEST_F(StartScreensTest, TitleScreenShowsTheTitleOfTheCurrentLanguageAndAsksForAnAd) {
  const struct {
    LanguageType language;
    const char* title;
  } cases[] = {{LanguageType::cn, "Title_cn"},
               {LanguageType::en, "Title_en"},
               {LanguageType::gcn, "Title_gcn"},
               {LanguageType::jp, "Title_jp"}};
  int adRequests = 0;
  StartUI::SetHooks({.requestAd = [&] { ++adRequests; }});
  for (const auto& c : cases) {
    // Set before the screen opens, so the title has to be picked while opening.
    TextManager::SetLanguageType(c.language);
    auto* start = ui().OpenUI<StartUI>();
    ASSERT_NE(start, nullptr);
    engine::GameObject* titles = start->GetGameObject().Find("Frame/Titles");
    ASSERT_NE(titles, nullptr);
    // With no active title the name check in the loop would never run, so the count has to be
    // exactly 1; it also catches two titles shown at once.
    int shown = 0;
    for (std::size_t i = 0; i < titles->ChildCount(); ++i) {
      engine::GameObject* title = titles->Child(i);
      if (title->ActiveSelf()) {
        ++shown;
        EXPECT_EQ(title->Name(), c.title);
      }
      EXPECT_EQ(title->Tag(), "CustomFont");
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(start->UIType, UIType::TypeFullScreen);
    ui().CloseUI<StartUI>();
  }
  // The counter runs across the whole loop: one request per opening, four openings.
  EXPECT_EQ(adRequests, 4);
}

TEST_F(StartScreensTest, StartButtonTakesAReturningPlayerToTheLobby) {
  // The run record names a chapter that no longer exists, so nothing is resumed.
  BattleManager::Instance().SetRunRecordSource([] {
    auto record = std::make_shared<ChapterCacheData>();
    record->ChapterId = 99;
    return record;
  });
  StartUI::SetHooks({.isNewer = [] { return false; }});
  auto* start = ui().OpenUI<StartUI>();
  ASSERT_NE(start, nullptr);
  engine::GameObject* label = start->GetGameObject().Find("Frame/StartBtn/Pill/Label");
  EXPECT_EQ(label->GetComponent<engine::Text>()->GetText(), "Tap to start");
  Frames(1);
  // Has to exist before the tap, because the lines checked below are logged while the tap is
  // handled.
  engine::LogCapture capture;
  TapAt(540.f, 1400.f);  // anywhere on the screen starts
  EXPECT_TRUE(capture.Contains(
      "CheckCacheBattle: the run record's chapter 99 no longer exists; not resumed"));
  // The lobby load was asked for (this test world has no host for the scene loader).
  EXPECT_TRUE(capture.Contains("scene change to 2 refused: LoadManager has no host behaviour"));
  // The title screen closes even though the load was refused.
  EXPECT_FALSE(ui().CheckUI<StartUI>());
}

TEST_F(StartScreensTest, StartButtonShowsANewPlayerTheNoticeAndStays) {
  int notices = 0;
  StartUI::SetHooks({.isNewer = [] { return true; }, .newerWarning = [&] { ++notices; }});
  auto* start = ui().OpenUI<StartUI>();
  ASSERT_NE(start, nullptr);
  engine::LogCapture capture;
  start->OnClickStart();
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(ui().CheckUI<StartUI>());
  // A fragment is matched, so a scene change to any number would fail here.
  EXPECT_FALSE(capture.ContainsFragment("scene change"));

  // Without a chapter-system hook the notice screen is opened by name.
  StartUI::SetHooks({.isNewer = [] { return true; }});
  start->OnClickStart();
  EXPECT_TRUE(capture.Contains("UIManager: no screen asset System/UI/NewerWarrningUI"));
  EXPECT_TRUE(ui().CheckUI<StartUI>());
}

TEST_F(StartScreensTest, LanguageButtonsSetTheLanguageCloseAndStartTheStoryOnAFirstStart) {
  const struct {
    const char* button;
    LanguageType language;
    int guideStep;
    bool story;
  } cases[] = {{"Btn_cn", LanguageType::cn, 0, true},
               {"Btn_en", LanguageType::en, 1, false},
               {"Btn_tcn", LanguageType::tcn, 0, true},
               {"Btn_gcn", LanguageType::gcn, 3, false},
               {"Btn_jp", LanguageType::jp, 0, true}};
  for (const auto& c : cases) {
    // Starts from a different language than the one to be chosen, so the check after the tap
    // cannot pass on a leftover value: en starts from cn, the others from en.
    TextManager::SetLanguageType(c.language == LanguageType::en ? LanguageType::cn
                                                                : LanguageType::en);
    int stories = 0;
    // Set anew in each pass because the lambdas refer to this pass's case and counter.
    TranLanUI::SetHooks(
        {.guideStep = [&] { return c.guideStep; }, .playFirstDrama = [&] { ++stories; }});
    auto* screen = ui().OpenUI<TranLanUI>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->UIType, UIType::TypeModelStay);
    Frames(2);
    TapOn(screen->GetGameObject().Find(std::string("Frame/Panel/") + c.button));
    EXPECT_EQ(TextManager::GetLanguageType(), c.language) << c.button;
    EXPECT_EQ(engine::Prefs::GetInt("LanType"), static_cast<int>(c.language));
    EXPECT_FALSE(ui().CheckUI<TranLanUI>()) << c.button;
    // The story plays only at guide step 0: jp at step 0 counts 1, gcn at step 3 counts 0.
    EXPECT_EQ(stories, c.story ? 1 : 0) << c.button;
    Frames(2);
  }
}

TEST_F(StartScreensTest, LanguageChoiceTitleFollowsTheChosenLanguage) {
  auto* screen = ui().OpenUI<TranLanUI>();
  ASSERT_NE(screen, nullptr);
  auto* title = screen->GetGameObject().Find("Frame/Panel/Title")->GetComponent<engine::Text>();
  EXPECT_EQ(title->GetText(), "Language");
  EXPECT_EQ(title->Font(), "Fonts/font_eu");
  // The screen stays open, so the text already on it has to change without a second OpenUI.
  TextManager::SetLanguageType(LanguageType::jp);
  EXPECT_EQ(title->GetText(), "言語切替");
}

TEST_F(StartScreensTest, FirstStartWithoutAStoryHookFallsBackToTheTitleScreen) {
  auto* screen = ui().OpenUI<TranLanUI>();
  ASSERT_NE(screen, nullptr);
  // The fixture left both hooks empty, so there is neither a guide step to ask for nor a story to
  // play, and the title screen has to open instead.
  screen->SetLan(LanguageType::en);
  EXPECT_FALSE(ui().CheckUI<TranLanUI>());
  EXPECT_TRUE(ui().CheckUI<StartUI>());
}

}  // namespace
}  // namespace vornel::test

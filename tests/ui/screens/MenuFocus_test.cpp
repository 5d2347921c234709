// Menus by keys and pad alone, in the real game: the focus reaches every control a finger
// could tap, Confirm presses, Back leaves, and the controls page learns new bindings.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <deque>
#include <set>
#include <string>

#include "app/PlayerManager.h"
#include "battle/input/InputSystem.h"
#include "campaign/ChapterSystem.h"
#include "data/assets/LoadManager.h"
#include "engine/driver/ObjectPath.h"
#include "engine/platform/Bindings.h"
#include "engine/platform/KeyCodes.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Clock.h"
#include "engine/services/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "data/text/TextManager.h"
#include "ui/screens/ControlsUI.h"
#include "ui/screens/LobbyGame.h"

namespace vornel::test {
namespace {

using engine::GameObject;
using engine::Key;

class MenuFocusTest : public LobbyGame {
 public:
  MenuFocusTest() {
    engine::Clock::Set(std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} +
                       std::chrono::hours{9});
  }
  ~MenuFocusTest() override { engine::Clock::Reset(); }

  void EnterLobby() {
    Boot();
    ChapterSystem* chapters = Aspect<ChapterSystem>();
    chapters->data.IsNewer = false;
    chapters->data.HasJudge = true;
    chapters->data.GuideStep = 1;
    chapters->Save();
    UIManager::Instance().CloseAllUI();
    ASSERT_TRUE(LoadManager::Instance().StartLoadLevel(LoadManager::LOBBY_SCENE_ID));
    ASSERT_TRUE(FramesUntil(
        [this] { return !LoadManager::Instance().IsLoading() && !IsOpen("LoadingUI"); }));
    Frames(30);  // screens done fading in
  }

  engine::FocusNavigator& Focus() { return engine::EventSystem::Current()->Focus(); }
  std::string FocusedPath() {
    GameObject* f = Focus().Focused();
    return f != nullptr ? engine::ObjectPath::Of(*f) : "<none>";
  }
  void Press(engine::Key key) { ASSERT_TRUE(driver.PressKey(key)) << driver.Error(); }

  // Every interactable control a tap reaches now, as the UI driver finds them.
  std::set<std::string> Tappable() {
    std::set<std::string> out;
    std::vector<engine::Selectable*> all;
    for (std::size_t s = 0; s < engine::SceneManager::LoadedSceneCount(); ++s) {
      engine::Scene& scene = engine::SceneManager::LoadedScene(s);
      for (std::size_t r = 0; r < scene.RootCount(); ++r) {
        scene.Root(r)->GetComponentsInChildren<engine::Selectable>(all);
        for (engine::Selectable* c : all) {
          const std::string path = engine::ObjectPath::Of(c->GetGameObject());
          if (c->IsInteractable() && driver.PointOf(path)) out.insert(path);
        }
      }
    }
    return out;
  }

  // Walks the focus with the arrow keys from where the first press puts it: from every
  // control reached, each of the four arrows is tried.
  std::set<std::string> Walk() {
    Press(Key::Down);  // the first press shows the focus
    std::set<std::string> seen;
    std::deque<GameObject*> todo;
    if (Focus().Focused() == nullptr) return seen;
    seen.insert(FocusedPath());
    todo.push_back(Focus().Focused());
    while (!todo.empty()) {
      GameObject* at = todo.front();
      todo.pop_front();
      for (engine::Key arrow : {Key::Up, Key::Down, Key::Left, Key::Right}) {
        Focus().Focus(at);
        Press(arrow);
        if (seen.insert(FocusedPath()).second) todo.push_back(Focus().Focused());
      }
    }
    return seen;
  }

  // Moves the focus onto the control at `path` with arrows alone (at most 30 presses),
  // going towards it in screen space.
  bool ArrowTo(const std::string& path) {
    GameObject* target = Find(path);
    if (target == nullptr) return false;
    for (int i = 0; i < 30 && Focus().Focused() != target; ++i) {
      GameObject* at = Focus().Focused();
      if (at == nullptr || !Focus().Visible()) {
        Press(Key::Down);
        continue;
      }
      const auto a = at->GetRectTransform()->ScreenRect().Center();
      const auto b = target->GetRectTransform()->ScreenRect().Center();
      const float dx = b.x - a.x, dy = b.y - a.y;
      if (std::abs(dy) > 20.f)
        Press(dy > 0 ? Key::Up : Key::Down);
      else
        Press(dx > 0 ? Key::Right : Key::Left);
    }
    return Focus().Focused() == target;
  }
};

TEST_F(MenuFocusTest, TheArrowsReachEveryControlOfTheLobbyAndOfTheSettings) {
  EnterLobby();
  const std::set<std::string> lobby = Tappable();
  ASSERT_TRUE(lobby.contains("GameBase/UIRoot/Canvas/StackBottom/LobbyUI/Frame/Top/Setting"))
      << ::testing::PrintToString(lobby);
  EXPECT_EQ(Walk(), lobby);

  Tap("LobbyUI/Frame/Top/Setting");
  ASSERT_TRUE(IsOpen("LobbySettingUI"));
  Frames(20);
  const std::set<std::string> settings = Tappable();
  ASSERT_TRUE(
      settings.contains("GameBase/UIRoot/Canvas/StackTop/LobbySettingUI/Frame/Panel/ControlsBtn"))
      << ::testing::PrintToString(settings);
  EXPECT_EQ(Walk(), settings);
  for (const std::string& path : settings) EXPECT_EQ(path.find("LobbyUI/"), std::string::npos);
}

TEST_F(MenuFocusTest, ConfirmPressesTheFocusedControlAndBackLeavesTheScreen) {
  EnterLobby();
  ASSERT_TRUE(ArrowTo("LobbyUI/Frame/Top/Setting")) << FocusedPath();
  Press(Key::Return);
  Frames(20);
  ASSERT_TRUE(IsOpen("LobbySettingUI"));
  // The focus went over to the dialog that covered it.
  EXPECT_NE(FocusedPath().find("LobbySettingUI"), std::string::npos) << FocusedPath();

  // Space flips the focused switch as a tap does.
  ASSERT_TRUE(ArrowTo("LobbySettingUI/Frame/Panel/Shake/Switch")) << FocusedPath();
  const bool shake = PlayerManager::Instance().ShakeCam;
  Press(Key::Space);
  EXPECT_EQ(PlayerManager::Instance().ShakeCam, !shake);

  Press(Key::Escape);
  Frames(20);
  EXPECT_FALSE(IsOpen("LobbySettingUI"));
  // The focus is back where it was before the dialog came.
  EXPECT_TRUE(FocusedPath().ends_with("LobbyUI/Frame/Top/Setting")) << FocusedPath();
  // The pad does the same: A presses, B leaves.
  ASSERT_TRUE(driver.PressPad(engine::PadButton::A)) << driver.Error();
  Frames(20);
  ASSERT_TRUE(IsOpen("LobbySettingUI"));
  ASSERT_TRUE(driver.PressPad(engine::PadButton::B)) << driver.Error();
  Frames(20);
  EXPECT_FALSE(IsOpen("LobbySettingUI"));
  EXPECT_TRUE(IsOpen("LobbyUI"));  // Back on the lobby itself leaves it be
  Press(Key::Escape);
  EXPECT_TRUE(IsOpen("LobbyUI"));
}

TEST_F(MenuFocusTest, TheControlsPageLearnsAKeyAndAPadButtonByKeysAloneAndKeepsThem) {
  EnterLobby();
  Tap("LobbyUI/Frame/Top/Setting");
  Frames(20);
  Tap("LobbySettingUI/Frame/Panel/ControlsBtn");
  Frames(20);
  ASSERT_TRUE(IsOpen("ControlsUI"));
  const std::string attack = "ControlsUI/Frame/Panel/Rows/Attack/";
  EXPECT_EQ(TextAt(attack + "Key1/Label"), "J");
  EXPECT_EQ(TextAt(attack + "Pad1/Label"), "X");

  ASSERT_TRUE(ArrowTo(attack + "Key1")) << FocusedPath();
  Press(Key::Return);
  EXPECT_EQ(TextAt(attack + "Key1/Label"), "?");
  ASSERT_TRUE(driver.PressKeyCode('l')) << driver.Error();
  EXPECT_EQ(TextAt(attack + "Key1/Label"), "L");
  EXPECT_EQ(engine::Bindings::Find(InputSystem::AttackAction)->keys[0], 'l');

  // A pad slot takes a button; Escape while it waits gives up and leaves the page open.
  ASSERT_TRUE(ArrowTo(attack + "Pad1")) << FocusedPath();
  Press(Key::Return);
  ASSERT_TRUE(driver.PressPad(engine::PadButton::RightTrigger)) << driver.Error();
  EXPECT_EQ(TextAt(attack + "Pad1/Label"), "RT");
  Press(Key::Return);
  Press(Key::Escape);
  EXPECT_TRUE(IsOpen("ControlsUI"));
  EXPECT_EQ(TextAt(attack + "Pad1/Label"), "RT");

  // Taking Block's key moves it: K leaves Block.
  ASSERT_TRUE(ArrowTo(attack + "Key2")) << FocusedPath();
  Press(Key::Return);
  ASSERT_TRUE(driver.PressKeyCode('k')) << driver.Error();
  EXPECT_EQ(TextAt("ControlsUI/Frame/Panel/Rows/Block/Key1/Label"), "-");

  // Down is the only key of its action and Up's second slot is empty: refused, and told.
  const std::string up = "ControlsUI/Frame/Panel/Rows/Up/";
  ASSERT_TRUE(ArrowTo(up + "Key2")) << FocusedPath();
  Press(Key::Return);
  Press(Key::Down);
  EXPECT_EQ(TextAt(up + "Key2/Label"), "-");
  EXPECT_EQ(TextAt("ControlsUI/Frame/Panel/Rows/Down/Key1/Label"), "Down");
  EXPECT_EQ(TextAt("ControlsUI/Frame/Panel/Hint"),
            TextManager::GetText(ControlsUI::kRefusedText));

  // The rumble switch, by keys.
  ASSERT_TRUE(ArrowTo("ControlsUI/Frame/Panel/Rumble/Switch")) << FocusedPath();
  Press(Key::Space);
  EXPECT_EQ(engine::Prefs::GetInt("IsRumbleOff"), 1);

  engine::Prefs::Save();  // as the game does when it ends
  Restart();
  engine::Bindings::Define(InputSystem::AttackAction, {'j', 'z'}, {});
  const engine::Bindings::Action* kept = engine::Bindings::Find(InputSystem::AttackAction);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->keys[0], 'l');
  EXPECT_EQ(kept->keys[1], 'k');
  EXPECT_EQ(kept->pads[0], engine::PadButton::RightTrigger);
  EXPECT_EQ(engine::Prefs::GetInt("IsRumbleOff"), 1);
}

}  // namespace
}  // namespace vornel::test

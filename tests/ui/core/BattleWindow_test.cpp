// A new player's first fight in the real SDL2 window, played by the repository's battle script
// the way `vornel --chapter 1 --script scripts/play/battle.txt` plays it, and its screenshot
// checked where the bars, the number and the tip are. CTest runs this suite under xvfb-run;
// without a display it skips.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "../../battle/fixtures/RunFixture.h"
#include "Picture.h"
#include "data/text/TextManager.h"
#include "engine/driver/UiDriver.h"
#include "engine/driver/UiScript.h"
#include "engine/platform/SdlWindowBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneDrawer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "presentation/BattleInfoUI.h"
#include "presentation/FightHints.h"
#include "presentation/HPBarInfo.h"
#include "presentation/HPBarInfoPlayer.h"
#include "presentation/PopInfo.h"
#include "ui/core/TipMessageUI.h"
#include "ui/screens/BattleStateUI.h"

namespace vornel::test {
namespace {

namespace fs = std::filesystem;

bool Green(int r, int g, int b) {
  return g > 150 && r < 130 && b < 130;
}
bool Red(int r, int g, int b) {
  return r > 170 && g < 100 && b < 100;
}
bool Orange(int r, int g, int b) {
  return r > 180 && g > 110 && g < 200 && b < 110;
}
bool White(int r, int g, int b) {
  return r > 225 && g > 225 && b > 225;
}
bool Cream(int r, int g, int b) {
  return r > 215 && g > 200 && b > 160;
}

// The battle script as shipped, writing its shot to `shot`.
std::optional<engine::UiScript> BattleScript(const fs::path& shot, std::string& error) {
  std::ifstream in(fs::path(VORNEL_SOURCE_DIR) / "scripts/play/battle.txt");
  std::stringstream text;
  text << in.rdbuf();
  std::string steps = text.str();
  const std::string shipped = "shot docs/screenshots/battle-live.png";
  const auto at = steps.find(shipped);
  if (at == std::string::npos) {
    error = "the battle script takes no shot " + shipped;
    return std::nullopt;
  }
  steps.replace(at, shipped.size(), "shot " + shot.string());
  return engine::UiScript::Parse(steps, "scripts/play/battle.txt", error);
}

class BattleWindowTest : public ::testing::Test {
 public:
  void SetUp() override {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    try {
      engine::WindowSettings settings;
      settings.title = "Vornel battle window test";
      sdl = std::make_unique<engine::SdlWindowBackend>(settings);
    } catch (const std::runtime_error& e) {
      GTEST_SKIP() << e.what();
    }
    engine::Screen::SetWidestAspect(UIManager::kWidestAspect);
    engine::UiSystem::SetRenderer(&sdl->Renderer());
    folder = fs::temp_directory_path() / ("vornel_battle_window_" + std::to_string(::getpid()));
  }
  void TearDown() override {
    run.reset();
    engine::UiSystem::SetRenderer(nullptr);
    engine::Screen::SetWidestAspect(0.f);
    sdl.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  std::unique_ptr<engine::SdlWindowBackend> sdl;
  engine::SceneDrawer drawer;
  std::unique_ptr<fixtures::RunFixture> run;
  fs::path folder;
};

TEST_F(BattleWindowTest, ANewPlayersFirstBlowShowsBothBarsThePoiseBarTheNumberAndATip) {
  run = std::make_unique<fixtures::RunFixture>(1, false, sdl.get(), &drawer);
  // A new player: the fight opens with the fight help, and its tips come.
  run->Chapters().data.GuideStep = 0;
  ASSERT_TRUE(GameRunner::StartChapterNow(run->app, 1, false));
  const fs::path shot = folder / "battle.png";
  std::string error;
  const auto script = BattleScript(shot, error);
  ASSERT_TRUE(script.has_value()) << error;
  engine::UiDriver driver(run->app);
  ASSERT_TRUE(script->Run(driver, error)) << error;
  Picture picture(shot);
  ASSERT_TRUE(picture.Ok());
  ASSERT_EQ(picture.Width(), 540);

  // The player's bar, fixed on the status screen and fed by the player.
  auto* state = UIManager::Instance().GetUI<BattleStateUI>();
  ASSERT_NE(state, nullptr);
  HPBarInfoPlayer* playerBar = state->PlayerBar();
  ASSERT_NE(playerBar, nullptr);
  const SDL_Rect playerHp = InWindow(playerBar->GetGameObject().Find("HpBack"));
  EXPECT_GT(picture.Count(playerHp, Green), playerHp.w * playerHp.h / 2);

  // The enemy's floating bar: red health, and the poise its first hit wore down.
  auto* info = UIManager::Instance().GetUI<BattleInfoUI>();
  ASSERT_NE(info, nullptr);
  HPBarInfo* enemyBar = nullptr;
  PopInfo* number = nullptr;
  for (const auto& item : info->InfoList()) {
    if (auto* bar = dynamic_cast<HPBarInfo*>(item.Get()); bar && bar != playerBar) enemyBar = bar;
    if (auto* pop = dynamic_cast<PopInfo*>(item.Get()); pop && !pop->IsRemoved()) number = pop;
  }
  ASSERT_NE(enemyBar, nullptr);
  EXPECT_LT(enemyBar->HpFill(), 1.f);
  EXPECT_GT(enemyBar->PoiseFill(), 0.f);
  const SDL_Rect enemyHp = InWindow(enemyBar->GetGameObject().Find("HpBack"));
  EXPECT_GT(picture.Count(enemyHp, Red), enemyHp.w * enemyHp.h * enemyBar->HpFill() / 2);
  const SDL_Rect poise = InWindow(enemyBar->GetGameObject().Find("PoiseBack"));
  EXPECT_GT(picture.Count(poise, Orange), 10);

  // The camera keeps the knocked-back enemy on the screen.
  engine::GameObject* enemyBody = run->World()->EnemyRole()->BindPoint(BindPoints::point_body);
  ASSERT_NE(enemyBody, nullptr);
  const engine::Vec3 onScreen =
      engine::Camera::Main()->WorldToScreenPoint(enemyBody->GetTransform().Position());
  EXPECT_GT(onScreen.x, engine::Screen::Width() / 2);
  EXPECT_LT(onScreen.x, engine::Screen::Width() * 0.9f);

  // The damage number, white over the enemy.
  ASSERT_NE(number, nullptr);
  ASSERT_NE(number->InfoText(), nullptr);
  EXPECT_EQ(number->InfoText()->GetText().rfind('-', 0), 0u) << number->InfoText()->GetText();
  const SDL_Rect digits = InWindow(&number->InfoText()->GetGameObject());
  EXPECT_GT(picture.Count(digits, White), 40);
  const SDL_Rect body = InWindow(&enemyBar->GetGameObject());
  EXPECT_LT(std::abs((digits.y + digits.h / 2) - (body.y + body.h / 2)), 200)
      << "the number floats by the enemy's bar";

  // The first fight tip, its panel and cream words above the fighters.
  engine::GameObject* tip = driver.Find("TipMessageUI");
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->GetComponent<TipMessageUI>()->msgTxt()->GetText(),
            TextManager::GetText(FightHints::HitText));
  const SDL_Rect panel = InWindow(tip);
  EXPECT_GT(picture.Count(panel, Cream), 150);
  EXPECT_LT(panel.y + panel.h, enemyHp.y) << "the tip stays above the enemy's bar";
}

}  // namespace
}  // namespace vornel::test

// A chapter's load reads ahead every image its fight shows: the screens, those opened midway
// included (a line of dialogue, a notice, an offer, the result) with the items and icons they
// set, the effects, and the bodies and weapons of every wave. Once the loading screen is gone,
// drawing the fight reads no image.
#include "battle/EndlessBattleLogic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/CarefulPlayer.h"
#include "fixtures/RunFixture.h"
#include "engine/platform/NullWindowBackend.h"
#include "engine/render/AssetBytes.h"
#include "engine/render/SceneDrawer.h"
#include "engine/ui/UiSystem.h"

namespace vornel {
namespace {

TEST(EndlessBattleLogic, TheLoadReadsEveryImageTheFightShowsSoTheFightReadsNone) {
  engine::NullWindowBackend window{1080, 1920};
  engine::SceneDrawer drawer;
  engine::UiSystem::SetRenderer(&window.Renderer());
  struct RendererReset {
    ~RendererReset() { engine::UiSystem::SetRenderer(nullptr); }
  } reset;
  bool fighting = false;
  int waves = 0;
  std::vector<std::string> loaded, readInFight;
  window.Renderer().Textures().SetReader([&](std::string_view path) {
    (fighting ? readInFight : loaded).emplace_back(path);
    return engine::ReadAssetBytes(path);
  });
  {
    fixtures::RunFixture run(7, false, &window, &drawer);
    run.run = std::make_shared<ChapterCacheData>(1);
    run.Chapters().cacheData = run.run;
    ASSERT_TRUE(BattleManager::Instance().StartBattle(run.run));
    ASSERT_TRUE(run.StepUntil([] { return !LoadManager::Instance().IsLoading(); }));
    fighting = true;
    // The opening lines of dialogue typed out and tapped on (the "next" marker shows after
    // each), then the fight played on, wave after wave with their notices and offers, to its
    // end or for a few minutes.
    fixtures::CarefulPlayer player(run);
    run.StepUntil([&] { return run.World() == nullptr || run.World()->IsGameOver; }, 20000,
                  [&] { player.Act(); });
    waves = run.Levels() != nullptr ? run.Levels()->CurrentWave() : -1;
  }
  EXPECT_NE(std::find(loaded.begin(), loaded.end(), "UI/Battle/next_marker"), loaded.end());
  EXPECT_EQ(readInFight, std::vector<std::string>{});
  EXPECT_GT(waves, 3);  // well into the chapter
}

}  // namespace
}  // namespace vornel

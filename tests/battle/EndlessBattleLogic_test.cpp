// A chapter's load reads ahead every image its fight shows: the screens, those opened midway
// included (a line of dialogue, a notice, the result), and the bodies and weapons of every
// wave. Once the loading screen is gone, drawing the fight reads no image.
#include "battle/EndlessBattleLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  bool fighting = false;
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
    // each), the fight played on to its end or for a minute.
    run.StepUntil([&] { return run.World() == nullptr || run.World()->IsGameOver; }, 3600,
                  [&] { run.CloseNotice(); });
  }
  engine::UiSystem::SetRenderer(nullptr);
  EXPECT_NE(std::find(loaded.begin(), loaded.end(), "UI/Battle/next_marker"), loaded.end());
  EXPECT_EQ(readInFight, std::vector<std::string>{});
}

}  // namespace
}  // namespace vornel

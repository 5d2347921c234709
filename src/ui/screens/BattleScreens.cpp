/*
 * Ties the class names of the battle screens to their C++ types in the component registry.
 */
#include "ui/screens/BattleScreens.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/screens/ADRestartUI.h"
#include "ui/screens/BattleSettingUI.h"
#include "ui/screens/BattleStateUI.h"
#include "ui/screens/GameOverUI.h"
#include "ui/screens/ChapterEventUI.h"
#include "ui/screens/LevelEventUI.h"
#include "ui/screens/NewUnitUI.h"
#include "ui/screens/PlayGuideUI.h"
#include "ui/screens/PracticeHudUI.h"

namespace vornel {

// Must run before a prefab naming one of these screens is loaded. The strings are the names that
// prefabs use, so a renamed class has to keep its string unless the prefabs change too. A new
// battle screen needs its own entry.
void RegisterBattleScreens() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<ADRestartUI>("ADRestartUI");
  ComponentRegistry::Register<BattleSettingUI>("BattleSettingUI");
  ComponentRegistry::Register<PracticeHudUI>("PracticeHudUI");
  ComponentRegistry::Register<BattleStateUI>("BattleStateUI");
  ComponentRegistry::Register<GameOverUI>("GameOverUI");
  ComponentRegistry::Register<ChapterEventUI>("ChapterEventUI");
  ComponentRegistry::Register<LevelEventUI>("LevelEventUI");
  ComponentRegistry::Register<NewUnitUI>("NewUnitUI");
  ComponentRegistry::Register<PlayGuideUI>("PlayGuideUI");
}

}  // namespace vornel

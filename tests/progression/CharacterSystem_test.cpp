/*
 * Checks which characters a player owns and which one is in use, with a fresh ProgressionWorld for
 * each test. Ownership is the condition for use, so a character is unlocked first and set second,
 * and both facts have to outlive a relaunch.
 */
#include "progression/CharacterSystem.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "progression/PlayerDataSystem.h"
#include "progression/ProgressionWorld.h"

namespace vornel {
namespace {

using test::ProgressionWorld;

TEST(CharacterSystemTest, ANewPlayerOwnsAndUsesCharacterOne) {
  ProgressionWorld world;
  CharacterSystem& characters = world.Get<CharacterSystem>();
  EXPECT_EQ(characters.CurrentCharacterId(), 1);
  EXPECT_TRUE(characters.HasCharacter(1));
  EXPECT_FALSE(characters.HasCharacter(2));
  EXPECT_EQ(world.Get<PlayerDataSystem>().CurLevelExp(), 0);
  EXPECT_EQ(world.Get<PlayerDataSystem>().CurLevelMaxExp(), 1);
}

TEST(CharacterSystemTest, OnlyAnOwnedCharacterCanBeUsedAndTheRefreshIsSentEitherWay) {
  ProgressionWorld world;
  CharacterSystem& characters = world.Get<CharacterSystem>();
  engine::LogCapture log;
  // Character 2 is not owned yet, so character 1 stays in use; the refusal is sent first and the
  // model refresh follows it.
  characters.CharacterSet(2);
  EXPECT_EQ(characters.CurrentCharacterId(), 1);
  EXPECT_EQ(world.Keys(),
            (std::vector<std::string>{"WARRNING_ROLE_LOCKED", "CALLBACK_FRESH_ROLE_MODEL"}));
  characters.CharacterUnlock(2);
  EXPECT_TRUE(log.Contains("已拥有角色 1 2"));
  characters.CharacterSet(2);
  EXPECT_EQ(characters.CurrentCharacterId(), 2);
  EXPECT_TRUE(log.Contains("使用角色2 已拥有角色 1 2"));
  world.Relaunch();
  // The system is fetched again through the world, so the answer comes from what the relaunch
  // loaded.
  EXPECT_EQ(world.Get<CharacterSystem>().CurrentCharacterId(), 2);
  EXPECT_TRUE(world.Get<CharacterSystem>().HasCharacter(2));
}

}  // namespace
}  // namespace vornel

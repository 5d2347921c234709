/*
 * Tests the system that owns the player record from start to save. OnStart loads a stored record
 * or creates and saves one, and SaveIfDirty writes only after SetDirty. The tests look at the
 * result through the manager and the file on disk.
 */
#include "data/save/SaveDataSystem.h"

#include <gtest/gtest.h>

#include "SaveTestSupport.h"

namespace vornel {
namespace {

using testing::SaveTest;

TEST_F(SaveTest, SaveDataSystemCreatesAndSavesTheRecordOnFirstStart) {
  SaveDataSystem system;
  system.OnStart();
  EXPECT_EQ(system.PlayerSaveData.DataId, 1);
  EXPECT_EQ(system.PlayerSaveData.key, DeviceId::Get());
  EXPECT_TRUE(GameDataManager::Instance().Exist<PlayerSaveData>());
}

TEST_F(SaveTest, SaveDataSystemLoadsTheExistingRecord) {
  PlayerSaveData stored;
  stored.key = "older-device";
  ASSERT_TRUE(GameDataManager::Instance().Save(stored));
  SaveDataSystem system;
  system.OnStart();
  EXPECT_EQ(system.PlayerSaveData.key, "older-device");
}

TEST_F(SaveTest, SaveDataSystemWritesOnlyWhenDirty) {
  SaveDataSystem system;
  system.OnStart();
  const auto file = SavesFolder() / "Vornel.playersavedata";
  // OnStart has just written this file. Removing it makes its later presence or absence show
  // whether SaveIfDirty wrote.
  std::filesystem::remove(file);

  system.SaveIfDirty();
  EXPECT_FALSE(std::filesystem::exists(file)) << "clean: nothing written";

  system.PlayerSaveData.key = "changed";
  system.SetDirty();
  system.SaveIfDirty();
  EXPECT_FALSE(system.IsDirty());
  EXPECT_EQ(DiskJson(file)["key"], "changed");
}

}  // namespace
}  // namespace vornel

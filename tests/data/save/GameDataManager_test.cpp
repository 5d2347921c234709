#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "data/save/ChapterCacheData.h"
#include "data/save/ChapterSaveData.h"
#include "data/save/TrainingSaveData.h"
#include "data/save/WalletSaveData.h"
#include "engine/Log.h"

namespace vornel {
namespace {

using testing::SaveTest;

std::string EncodeWithBuildKey(const std::string& json) {
  return SaveCodec::Encode(json, SaveCipherKey());
}

TEST_F(SaveTest, MissingFolderIsCreatedOnFirstAccess) {
  std::filesystem::remove_all(SavesFolder());
  GameDataManager& data = GameDataManager::Instance();
  EXPECT_EQ(data.Load<ChapterSaveData>(), nullptr);
  EXPECT_TRUE(std::filesystem::is_directory(SavesFolder()));

  std::filesystem::remove_all(SavesFolder());
  ChapterSaveData record;
  EXPECT_TRUE(data.Save(record));
  EXPECT_TRUE(std::filesystem::is_regular_file(SavesFolder() / "Vornel.chaptersavedata"));
  EXPECT_EQ(data.GetDataPath(), SavesFolder().string());
}

TEST_F(SaveTest, NeverSavedTypeIsAbsent) {
  GameDataManager& data = GameDataManager::Instance();
  EXPECT_EQ(data.Load<TrainingSaveData>(), nullptr);
  EXPECT_FALSE(data.Exist<TrainingSaveData>());
  data.Delete<TrainingSaveData>();  // nothing to delete, nothing logged
  EXPECT_FALSE(data.Exist<TrainingSaveData>());
}

TEST_F(SaveTest, ExistAndDeleteFollowTheFile) {
  GameDataManager& data = GameDataManager::Instance();
  ChapterCacheData run(3);
  ASSERT_TRUE(data.Save(run));
  EXPECT_TRUE(data.Exist<ChapterCacheData>());
  EXPECT_FALSE(data.Exist<ChapterSaveData>());
  data.Delete<ChapterCacheData>();
  EXPECT_FALSE(data.Exist<ChapterCacheData>());
  EXPECT_EQ(data.Load<ChapterCacheData>(), nullptr);
}

TEST_F(SaveTest, FileIsOneBase64LineWithoutByteOrderMark) {
  TrainingSaveData record;
  record.keyValues[1] = 2;
  ASSERT_TRUE(GameDataManager::Instance().Save(record));
  const std::string text = ReadText(SavesFolder() / "Vornel.trainingsavedata");
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(
      text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
      std::string::npos);
  EXPECT_EQ(text.size() % 4, 0u);
}

TEST_F(SaveTest, SecondSaveOfTheSameTypeWins) {
  GameDataManager& data = GameDataManager::Instance();
  TrainingSaveData first;
  first.keyValues[1] = 1;
  TrainingSaveData second;
  second.keyValues[1] = 2;
  ASSERT_TRUE(data.Save(first));
  ASSERT_TRUE(data.Save(second));
  auto loaded = data.Load<TrainingSaveData>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(*loaded->keyValues.Find(1), 2);
  EXPECT_TRUE(FilesStartingWith("Vornel.trainingsavedata.").empty()) << "no temp file left";
}

TEST_F(SaveTest, ReadingFollowsTheLenientMemberRules) {
  // Missing members keep fresh values, unknown ones are ignored, a null list reads as empty,
  // and a map keeps pairs up to its shorter list.
  WriteText(SavesFolder() / "Vornel.chaptersavedata",
            EncodeWithBuildKey(R"({"LastPassChapterId":4,"Unknown":[1,2],"HardPass":null,
                                   "KillList":{"keys":[7,8,9],"values":[70,80]}})"));
  auto loaded = GameDataManager::Instance().Load<ChapterSaveData>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->LastPassChapterId, 4);
  EXPECT_TRUE(loaded->IsNewer);
  EXPECT_TRUE(loaded->HardPass.empty());
  EXPECT_EQ(loaded->KillList.Count(), 2u);
  EXPECT_EQ(*loaded->KillList.Find(8), 80);
  EXPECT_FALSE(loaded->KillList.ContainsKey(9));
}

TEST_F(SaveTest, EmptyRecordTextLoadsAsNone) {
  WriteText(SavesFolder() / "Vornel.chaptersavedata", EncodeWithBuildKey(""));
  EXPECT_EQ(GameDataManager::Instance().Load<ChapterSaveData>(), nullptr);
  EXPECT_TRUE(FilesStartingWith("Vornel.chaptersavedata.corrupt").empty());
}

struct CorruptCase {
  const char* name;
  std::string fileText;
  const char* reasonFragment;
};

class CorruptFileTest : public SaveTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptFileTest, IsMovedAsideAndTheOwnerStartsFresh) {
  const CorruptCase& c = GetParam();
  const auto file = SavesFolder() / "Vornel.walletsavedata";
  WriteText(file, c.fileText);
  GameDataManager& data = GameDataManager::Instance();

  engine::LogCapture log;
  std::unique_ptr<WalletSaveData> loaded = data.Load<WalletSaveData>();
  EXPECT_EQ(loaded, nullptr);

  // The evidence is kept byte for byte under the UTC time of the failure.
  const auto aside = SavesFolder() / "Vornel.walletsavedata.corrupt-20260304T050607Z";
  EXPECT_FALSE(std::filesystem::exists(file));
  ASSERT_TRUE(std::filesystem::exists(aside));
  EXPECT_EQ(ReadText(aside), c.fileText);

  ASSERT_EQ(log.Lines().size(), 1u);
  const std::string& line = log.Lines()[0].text;
  EXPECT_EQ(log.Lines()[0].level, spdlog::level::err);
  EXPECT_NE(line.find(file.string()), std::string::npos) << line;
  EXPECT_NE(line.find(aside.string()), std::string::npos) << line;
  EXPECT_NE(line.find(c.reasonFragment), std::string::npos) << line;
  EXPECT_EQ(line.find(SaveCipherKey()), std::string::npos) << "the key is never logged";

  // The owner's usual path: a fresh record saved over the now free name.
  WalletSaveData fresh;
  EXPECT_TRUE(data.Save(fresh));
  EXPECT_NE(data.Load<WalletSaveData>(), nullptr);
  EXPECT_TRUE(std::filesystem::exists(aside));
}

const std::string kOtherKey = "11111111111111111111111111111111";

INSTANTIATE_TEST_SUITE_P(
    Reasons, CorruptFileTest,
    ::testing::Values(
        CorruptCase{"EmptyFile", "", "file is empty"},
        CorruptCase{"BadBase64", "not*base64!", "bad Base64"},
        CorruptCase{"WrongKey", SaveCodec::Encode(R"({"Gold":5})", kOtherKey), "bad padding"},
        CorruptCase{"Truncated", EncodeWithBuildKey(R"({"Gold":5,"Stamina":10})").substr(0, 24),
                    "16-byte blocks"},
        CorruptCase{"BadJson", EncodeWithBuildKey(R"({"Gold":5,)"), "bad JSON"},
        CorruptCase{"NotAnObject", EncodeWithBuildKey("[1,2]"), "expected an object"},
        CorruptCase{"WrongMemberType", EncodeWithBuildKey(R"({"Gold":"lots"})"),
                    "WalletSaveData.Gold: expected an integer, got string"},
        CorruptCase{"ShortDates", EncodeWithBuildKey(R"({"Dates":[2026,1,1]})"),
                    "WalletSaveData.Dates: expected an array of 6 elements, got 3"},
        CorruptCase{"ImpossibleDate", EncodeWithBuildKey(R"({"LastDates":[2026,2,30,0,0,0]})"),
                    "WalletSaveData.LastDates: [2026,2,30,0,0,0] is not a valid date"}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return info.param.name; });

TEST_F(SaveTest, TwoCorruptFilesInOneSecondKeepBothPiecesOfEvidence) {
  const auto file = SavesFolder() / "Vornel.walletsavedata";
  GameDataManager& data = GameDataManager::Instance();
  engine::LogCapture log;
  WriteText(file, "first!");
  EXPECT_EQ(data.Load<WalletSaveData>(), nullptr);
  WriteText(file, "second!");
  EXPECT_EQ(data.Load<WalletSaveData>(), nullptr);
  const std::vector<std::string> expected = {"Vornel.walletsavedata.corrupt-20260304T050607Z",
                                             "Vornel.walletsavedata.corrupt-20260304T050607Z-2"};
  EXPECT_EQ(FilesStartingWith("Vornel.walletsavedata."), expected);
  EXPECT_EQ(ReadText(SavesFolder() / expected[0]), "first!");
  EXPECT_EQ(ReadText(SavesFolder() / expected[1]), "second!");
}

TEST_F(SaveTest, InterruptedSaveLeavesTheOldFileIntact) {
  GameDataManager& data = GameDataManager::Instance();
  WalletSaveData wallet;
  wallet.Gold = 100;
  ASSERT_TRUE(data.Save(wallet));
  const std::string before = ReadText(SavesFolder() / "Vornel.walletsavedata");

  bool tempWasComplete = false;
  data.SetBeforeRenameHook([&](const std::filesystem::path& temp) {
    // The new content is fully on disk beside the old file when the "crash" comes.
    tempWasComplete = DiskJson(temp)["Gold"] == 999;
    return false;
  });
  wallet.Gold = 999;
  engine::LogCapture log;
  EXPECT_FALSE(data.Save(wallet));
  EXPECT_TRUE(tempWasComplete);
  EXPECT_TRUE(
      log.ContainsFragment("Cannot save " + (SavesFolder() / "Vornel.walletsavedata").string()));

  EXPECT_EQ(ReadText(SavesFolder() / "Vornel.walletsavedata"), before);
  data.SetBeforeRenameHook({});
  auto loaded = data.Load<WalletSaveData>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Gold, 100);
}

}  // namespace
}  // namespace vornel

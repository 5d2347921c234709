/*
 * Drives GameDataManager against a real folder and checks what it returns, what it leaves on disk
 * and what it logs. A record type maps to one file, whose JSON is enciphered and written as Base64
 * through a temporary file and a rename. On loading, damage has three outcomes: an undecodable
 * file is moved aside, a file with some bad members is mended and copied if content would be lost,
 * and an unreadable one is left alone and blocked for saving. The manager is one shared instance,
 * so hooks and trouble lists are state that lasts between calls. File names with timestamps rely
 * on a fixed clock.
 */
#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "data/save/ChapterCacheData.h"
#include "data/save/ChapterSaveData.h"
#include "data/save/EquipmentSaveData.h"
#include "data/save/TrainingSaveData.h"
#include "data/save/WalletSaveData.h"
#include "engine/Log.h"

#include <sys/stat.h>

namespace vornel {
namespace {

using testing::SaveTest;

// Enciphers text with the key the manager uses, so that a load gets past deciphering and the
// outcome depends on the text alone. The text need not be valid JSON, which several corrupt cases
// use.
std::string EncodeWithBuildKey(const std::string& json) {
  return SaveCodec::Encode(json, SaveCipherKey());
}

TEST_F(SaveTest, MissingFolderIsCreatedOnFirstAccess) {
  std::filesystem::remove_all(SavesFolder());
  GameDataManager& data = GameDataManager::Instance();
  // Loading an absent record gives null, yet it still creates the folder.
  EXPECT_EQ(data.Load<ChapterSaveData>(), nullptr);
  EXPECT_TRUE(std::filesystem::is_directory(SavesFolder()));

  // Removing the folder a second time shows that the manager does not rely on having made it
  // earlier: Save creates it again.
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
  // Existence is judged per record type, so saving the cache record does not make the chapter
  // record appear.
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
  // The search covers the whole text, so a line break, a blank or a byte order mark anywhere in it
  // would be found.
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
  // The trailing dot in the prefix leaves out the record's own name, so a match could only be a
  // file written beside it.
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
  // IsNewer is not in the JSON, so true is the value a new record starts with.
  EXPECT_TRUE(loaded->IsNewer);
  EXPECT_TRUE(loaded->HardPass.empty());
  // Keys 7, 8, 9 meet values 70 and 80, which gives 7 to 70 and 8 to 80. Key 9 has no partner and
  // is dropped.
  EXPECT_EQ(loaded->KillList.Count(), 2u);
  EXPECT_EQ(*loaded->KillList.Find(8), 80);
  EXPECT_FALSE(loaded->KillList.ContainsKey(9));
}

TEST_F(SaveTest, AWrappedFileAndOneWithAByteOrderMarkLoad) {
  const std::string text = EncodeWithBuildKey(
      R"({"Gold":321,"Stamina":5,"ShopRecords":{"keys":[1,2,3,4,5],"values":[6,7,8,9,10]}})");
  // A shorter text would fit on one line, and the wrapping below would not put a break inside it.
  ASSERT_GT(text.size(), 76u);
  std::string wrapped;
  for (std::size_t at = 0; at < text.size(); at += 76) wrapped += text.substr(at, 76) + "\r\n";
  for (const std::string& file : {wrapped, "\xEF\xBB\xBF" + text, "\xEF\xBB\xBF" + wrapped}) {
    WriteText(SavesFolder() / "Vornel.walletsavedata", file);
    auto loaded = GameDataManager::Instance().Load<WalletSaveData>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Gold, 321);
    EXPECT_EQ(loaded->ShopRecords.Count(), 5u);
  }
  // Line breaks and a mark at the start do not count as damage, so no copy is set aside.
  EXPECT_TRUE(FilesStartingWith("Vornel.walletsavedata.corrupt").empty());
}

TEST_F(SaveTest, EmptyRecordTextLoadsAsNone) {
  // The file itself is not empty: enciphering empty text still yields one padding block. That sets
  // this apart from the zero-byte file below, which counts as corrupt.
  WriteText(SavesFolder() / "Vornel.chaptersavedata", EncodeWithBuildKey(""));
  EXPECT_EQ(GameDataManager::Instance().Load<ChapterSaveData>(), nullptr);
  EXPECT_TRUE(FilesStartingWith("Vornel.chaptersavedata.corrupt").empty());
}

// One kind of file that cannot be turned into a record at all. The reason fragment must appear in
// the single error line that the load logs.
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

  // The capture has to exist before the load, since the checks below count and read the lines
  // logged during it.
  engine::LogCapture log;
  std::unique_ptr<WalletSaveData> loaded = data.Load<WalletSaveData>();
  EXPECT_EQ(loaded, nullptr);

  // The evidence is kept byte for byte under the UTC time of the failure.
  const auto aside = SavesFolder() / "Vornel.walletsavedata.corrupt-20260304T050607Z";
  EXPECT_FALSE(std::filesystem::exists(file));
  ASSERT_TRUE(std::filesystem::exists(aside));
  // Comparing with the original text shows that the file was moved as it was, not decoded and
  // written again.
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
  // The new save goes to the record's own name and leaves the evidence next to it untouched.
  EXPECT_TRUE(std::filesystem::exists(aside));
}

// Has the same length as the build key, so Encode accepts it and the failure comes only when the
// manager deciphers with its own key.
const std::string kOtherKey = "11111111111111111111111111111111";

// The cases go from the outer layer inwards: file, Base64, cipher blocks, padding, JSON, then the
// kind of JSON value. For Truncated, 23 bytes of JSON pad to 32 and encode to 44 characters. The
// first 24 are still valid Base64 but decode to 18 bytes, which is not a multiple of 16. The case
// name becomes part of the test name, so it must be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Reasons, CorruptFileTest,
    ::testing::Values(
        CorruptCase{"EmptyFile", "", "file is empty"},
        CorruptCase{"BadBase64", "not*base64!", "bad Base64"},
        CorruptCase{"WrongKey", SaveCodec::Encode(R"({"Gold":5})", kOtherKey), "bad padding"},
        CorruptCase{"Truncated", EncodeWithBuildKey(R"({"Gold":5,"Stamina":10})").substr(0, 24),
                    "16-byte blocks"},
        CorruptCase{"BadJson", EncodeWithBuildKey(R"({"Gold":5,)"), "bad JSON"},
        CorruptCase{"NotAnObject", EncodeWithBuildKey("[1,2]"),
                    "expected a JSON object, got array"},
        CorruptCase{"EncipheredNull", EncodeWithBuildKey("null"),
                    "expected a JSON object, got null"},
        CorruptCase{"TooDeep", EncodeWithBuildKey(std::string(100000, '[')),
                    "nested deeper than 256 levels"}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return info.param.name; });

TEST_F(SaveTest, TwoCorruptFilesInOneSecondKeepBothPiecesOfEvidence) {
  const auto file = SavesFolder() / "Vornel.walletsavedata";
  GameDataManager& data = GameDataManager::Instance();
  engine::LogCapture log;
  WriteText(file, "first!");
  EXPECT_EQ(data.Load<WalletSaveData>(), nullptr);
  WriteText(file, "second!");
  EXPECT_EQ(data.Load<WalletSaveData>(), nullptr);
  // The clock stands still, so both failures get the same timestamp. The second name gains "-2"
  // instead of replacing the first piece of evidence.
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
  // The hook runs once the temporary file is written and before it takes the record's name.
  // Returning false stops the save there, as a crash at that moment would.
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

  // The old file is only ever replaced by the rename, so a save stopped before it leaves the old
  // bytes in place.
  EXPECT_EQ(ReadText(SavesFolder() / "Vornel.walletsavedata"), before);
  // The hook refers to a local variable of this test while the manager is a shared instance, so it
  // is taken out before that variable goes away.
  data.SetBeforeRenameHook({});
  auto loaded = data.Load<WalletSaveData>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Gold, 100);
}

// A file holding good and bad members keeps the good ones.
struct MendCase {
  const char* name;
  // Stamina must be 42 as well, since the test body checks both values before it runs the case's
  // own check.
  std::string json;            // the wallet's JSON on disk; Gold is always 500
  const char* warning;         // in the one warning line, after the file name
  // Looks at the members this case is about, after the shared checks have passed.
  std::function<void(const WalletSaveData&)> check;
};

class MendedFileTest : public SaveTest, public ::testing::WithParamInterface<MendCase> {};

// Unlike a corrupt file, a mended one still yields a record. The original stays under its own name
// and the evidence is a copy, because the good members are still wanted there.
TEST_P(MendedFileTest, KeepsWhatIsGoodAndACopyAsEvidence) {
  const MendCase& c = GetParam();
  const auto file = SavesFolder() / "Vornel.walletsavedata";
  const std::string bytes = EncodeWithBuildKey(c.json);
  WriteText(file, bytes);

  engine::LogCapture log;
  std::unique_ptr<WalletSaveData> loaded = GameDataManager::Instance().Load<WalletSaveData>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Gold, 500);
  EXPECT_EQ(loaded->Stamina, 42);
  c.check(*loaded);

  const std::string expected = "Save file " + file.string() + ": " + c.warning;
  // The load may log other lines too, such as the one naming the copy, so only warnings that begin
  // with this exact text are counted.
  int warnings = 0;
  for (const auto& line : log.Lines())
    warnings += line.level == spdlog::level::warn && line.text.starts_with(expected);
  EXPECT_EQ(warnings, 1) << expected;

  // The file stays for the owner's next save; a copy as it was is the evidence.
  EXPECT_EQ(ReadText(file), bytes);
  const auto copy = SavesFolder() / "Vornel.walletsavedata.corrupt-20260304T050607Z";
  EXPECT_EQ(ReadText(copy), bytes);
  EXPECT_TRUE(log.ContainsFragment("kept as " + copy.string()));

  // Loading it again (the next launch) keeps the one copy.
  GameDataManager::Instance().Load<WalletSaveData>();
  // The file on disk is unchanged, so the second load meets the same damage. A count of one shows
  // that it made no further copy with a "-2" ending.
  EXPECT_EQ(FilesStartingWith("Vornel.walletsavedata.corrupt").size(), 1u);
}

// The hour is 7 here but 05 in the corrupt file names, because dates in the record use local time
// and the names use UTC. Mixing up the two would make a test fail.
const WalletSaveData::Dates6 kNow = {2026, 3, 4, 7, 6, 7};  // the fixed local clock

// Each case spoils one member in a different way: an impossible value, a wrong type, too many
// elements, or one bad key in a map. The warning gives the path of the member, down to the index
// for a map key, and says what became of it.
INSTANTIATE_TEST_SUITE_P(
    Fields, MendedFileTest,
    ::testing::Values(
        MendCase{"ImpossibleDate",
                 R"({"Gold":500,"Stamina":42,"Dates":[2025,1,2,3,4,5],"LastDates":[2026,2,30,0,0,0]})",
                 "WalletSaveData.LastDates: [2026,2,30,0,0,0] is not a valid date and time; it "
                 "takes its fresh value",
                 [](const WalletSaveData& w) {
                   // February 30 does not exist, so the whole array is replaced by the current
                   // local time and not just the day.
                   EXPECT_EQ(w.LastDates, kNow);
                   // This time agrees with the mended LastDates, day 4, and not with the 30 in the
                   // file.
                   EXPECT_EQ(w.lastDailyTime.day, 4);
                   EXPECT_EQ(w.Dates, (WalletSaveData::Dates6{2025, 1, 2, 3, 4, 5}));
                   // The year 2025 can only come from Dates in the file, since the clock says
                   // 2026. One bad date does not cost the other.
                   EXPECT_EQ(w.lastStaminaRecoverTime.year, 2025);
                 }},
        MendCase{"WrongType", R"({"Gold":500,"Stamina":42,"Diamond":"lots"})",
                 "WalletSaveData.Diamond: expected an integer, got string; it takes its fresh "
                 "value",
                 [](const WalletSaveData& w) { EXPECT_EQ(w.Diamond, 0); }},
        MendCase{"LongDates", R"({"Gold":500,"Stamina":42,"Dates":[2025,1,2,3,4,5,6,7]})",
                 "WalletSaveData.Dates: expected an array of 6 elements, got 8; the ones past 6 "
                 "are left out",
                 [](const WalletSaveData& w) {
                   EXPECT_EQ(w.Dates, (WalletSaveData::Dates6{2025, 1, 2, 3, 4, 5}));
                 }},
        MendCase{"BadPair",
                 R"({"Gold":500,"Stamina":42,"ShopRecords":{"keys":[1,"two",3],"values":[10,20,30]}})",
                 "WalletSaveData.ShopRecords.keys[1]: expected an integer, got string; the pair is "
                 "left out",
                 [](const WalletSaveData& w) {
                   // Only the pair of "two" and 20 goes. The others stay matched by position, so
                   // key 3 still has 30 and does not slide to 20.
                   EXPECT_EQ(w.ShopRecords.Count(), 2u);
                   EXPECT_EQ(*w.ShopRecords.Find(3), 30);
                 }}),
    [](const ::testing::TestParamInfo<MendCase>& info) { return info.param.name; });

TEST_F(SaveTest, EquipmentSlotsOfTheWrongCountArePaddedOrCut) {
  GameDataManager& data = GameDataManager::Instance();
  const auto file = SavesFolder() / "Vornel.equipmentsavedata";
  // Builds a list in which CfgID is 100 plus the index, so a value read back tells which slot it
  // came from: 103 is index 3 and 105 is index 5.
  const auto slots = [](int count) {
    SaveJson list = SaveJson::array();
    for (int i = 0; i < count; ++i) list.push_back({{"ID", i + 1}, {"CfgID", 100 + i}});
    return SaveJson{{"Equipments", list}}.dump();
  };
  engine::LogCapture log;
  WriteText(file, EncodeWithBuildKey(slots(4)));
  auto four = data.Load<EquipmentSaveData>();
  ASSERT_NE(four, nullptr);
  EXPECT_EQ(four->Equipments[3].CfgID, 103);
  EXPECT_EQ(four->Equipments[4].CfgID, 0) << "padded with empty slots";
  EXPECT_TRUE(log.ContainsFragment("EquipmentSaveData.Equipments: expected an array of 6 "
                                   "elements, got 4; the missing ones keep their fresh values"));
  EXPECT_TRUE(FilesStartingWith("Vornel.equipmentsavedata.corrupt").empty())
      << "nothing was thrown away";

  WriteText(file, EncodeWithBuildKey(slots(8)));
  auto eight = data.Load<EquipmentSaveData>();
  ASSERT_NE(eight, nullptr);
  EXPECT_EQ(eight->Equipments[5].CfgID, 105);
  // Cutting eight slots to six loses two that were in the file, so a copy is kept. Padding four to
  // six lost nothing and made none.
  EXPECT_EQ(FilesStartingWith("Vornel.equipmentsavedata.corrupt").size(), 1u);
}

TEST_F(SaveTest, AMissingMemberIsNamedButCostsNoCopy) {
  // The JSON has key but no keyValues. Filling in a fresh value discards nothing from the file,
  // which is why no evidence is needed.
  WriteText(SavesFolder() / "Vornel.trainingsavedata", EncodeWithBuildKey(R"({"key":"k"})"));
  engine::LogCapture log;
  auto loaded = GameDataManager::Instance().Load<TrainingSaveData>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(log.ContainsFragment("TrainingSaveData.keyValues: missing; it takes its fresh value"));
  EXPECT_TRUE(FilesStartingWith("Vornel.trainingsavedata.corrupt").empty());
}

// A failed read says nothing about the content, which may be perfectly good. From then on the
// manager holds back saves and deletes for that file, so a fresh record cannot wipe out the stored
// progress.
TEST_F(SaveTest, AFileThatCannotBeReadIsNeverOverwrittenNorDeleted) {
  GameDataManager& data = GameDataManager::Instance();
  const auto file = SavesFolder() / "Vornel.chaptersavedata";
  ChapterSaveData progress;
  progress.LastPassChapterId = 9;
  ASSERT_TRUE(data.Save(progress));
  ::chmod(file.c_str(), 0400);
  // Read directly and not through the manager, as the baseline for the comparison after the
  // refused calls.
  const std::string bytes = ReadText(file);
  // The process may not read it (a test seam: the test may run as root, who always could).
  data.SetFileReader([&](const std::filesystem::path& path, std::string& error)
                         -> std::optional<std::string> {
    // Only this one path fails. Others go through the ordinary reader, which lets the last check
    // show that the block is per file.
    if (path == file) {
      error = "cannot open " + path.string() + ": Permission denied";
      return std::nullopt;
    }
    return AtomicFile::Read(path, error);
  });

  engine::LogCapture log;
  EXPECT_EQ(data.Load<ChapterSaveData>(), nullptr);
  ChapterSaveData fresh;  // what the owner starts with
  // Without the refusal, this save would replace chapter 9 with the empty progress of a new
  // record.
  EXPECT_FALSE(data.Save(fresh));
  EXPECT_FALSE(data.Save(fresh));
  data.Delete<ChapterSaveData>();
  EXPECT_EQ(data.Load<ChapterSaveData>(), nullptr);

  EXPECT_EQ(ReadText(file), bytes);
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // The unchanged mode, together with the unchanged bytes, indicates that the file was not
  // replaced by a newly written one.
  EXPECT_EQ(info.st_mode & 0777, 0400u);
  EXPECT_TRUE(FilesStartingWith("Vornel.chaptersavedata.").empty()) << "no copy, no temp";

  // Two loads, two saves and a delete all meet the same blocked file, yet only the first load logs
  // it.
  ASSERT_EQ(log.Lines().size(), 1u) << "told once";
  EXPECT_EQ(log.Lines()[0].level, spdlog::level::err);
  EXPECT_TRUE(log.Lines()[0].text.starts_with("Cannot read save file " + file.string() +
                                              ": cannot open"));
  EXPECT_NE(log.Lines()[0].text.find("Permission denied"), std::string::npos);
  ASSERT_EQ(data.UnreadableFiles().size(), 1u);
  EXPECT_EQ(data.UnreadableFiles()[0].file, file);
  // The file counts as one trouble however many calls it has blocked.
  EXPECT_EQ(data.TroubleCount(), 1);
  EXPECT_TRUE(data.UnsavedFiles().empty()) << "held back, not failed";

  // Other records are not affected.
  TrainingSaveData training;
  EXPECT_TRUE(data.Save(training));
}

TEST_F(SaveTest, AnUnusableFolderFailsEverySaveAndSaysSoOncePerFile) {
  GameDataManager& data = GameDataManager::Instance();
  std::filesystem::remove_all(SavesFolder());
  // A plain file in the folder's place makes creating the folder fail whatever rights the process
  // has, even as root.
  WriteText(SavesFolder(), "a file where the folder belongs");
  engine::LogCapture log;
  WalletSaveData wallet;
  TrainingSaveData training;
  // Repeating the saves shows that later failures still return false but are not logged again.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(data.Save(wallet));
    EXPECT_FALSE(data.Save(training));
  }
  const auto linesNaming = [&](const std::string& what) {
    int n = 0;
    for (const auto& line : log.Lines()) n += line.text.find(what) != std::string::npos;
    return n;
  };
  EXPECT_EQ(linesNaming("Cannot save " + (SavesFolder() / "Vornel.walletsavedata").string()), 1);
  EXPECT_EQ(linesNaming("Cannot save " + (SavesFolder() / "Vornel.trainingsavedata").string()),
            1);
  EXPECT_EQ(linesNaming("Cannot create the save folder"), 1);
  // Six failed saves give three lines: one for each of the two files and one for the folder they
  // share.
  EXPECT_EQ(log.Lines().size(), 3u);
  ASSERT_EQ(data.UnsavedFiles().size(), 2u);
  // Troubles are counted per file, so the folder's failure does not add a third.
  EXPECT_EQ(data.TroubleCount(), 2);

  // Once the folder can be made, the next save of each file heals it.
  std::filesystem::remove(SavesFolder());
  EXPECT_TRUE(data.Save(wallet));
  // A successful save clears only its own entry. The training record stays listed until it is
  // saved itself.
  ASSERT_EQ(data.UnsavedFiles().size(), 1u);
  EXPECT_EQ(data.UnsavedFiles()[0].file, SavesFolder() / "Vornel.trainingsavedata");
}

TEST_F(SaveTest, TempFilesOfKilledWritersAreRemovedOnRequestOnly) {
  GameDataManager& data = GameDataManager::Instance();
  WalletSaveData wallet;
  ASSERT_TRUE(data.Save(wallet));
  // The first two names are temporaries of a save file and must go. The third is evidence and the
  // fourth does not belong to a save file, though it has a similar ending, so both must stay.
  for (const char* name : {"Vornel.walletsavedata.tmp-Ab3xYz", "Vornel.walletsavedata.tmp",
                           "Vornel.walletsavedata.corrupt-20260101T000000Z", "notes.tmp-x"})
    WriteText(SavesFolder() / name, "left over");
  engine::LogCapture log;
  data.RemoveLeftoverTemps();
  const std::vector<std::string> kept = {"Vornel.walletsavedata",
                                         "Vornel.walletsavedata.corrupt-20260101T000000Z"};
  EXPECT_EQ(FilesStartingWith("Vornel."), kept);
  EXPECT_EQ(FilesStartingWith("notes"), std::vector<std::string>{"notes.tmp-x"});
  EXPECT_TRUE(log.ContainsFragment("Vornel.walletsavedata.tmp-Ab3xYz left by an interrupted save"));
}

}  // namespace
}  // namespace vornel

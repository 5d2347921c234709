/*
 * Tests the tool that turns JSON into save files and back. Encode is told the record type, while
 * Decode takes it from the file name, and both return an Outcome with an exit code, an error and
 * warnings. Encode refuses a member of the wrong kind, whereas Decode replaces it with the fresh
 * value and warns. The tests work in the fixture's temporary folder and use the codec and the
 * game's own loader as a cross-check.
 */
#include "data/save/SaveFileTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "SaveTestSupport.h"
#include "data/save/WalletSaveData.h"

namespace vornel {
namespace {

using testing::SaveTest;

// DataId is already 1, the value Encode sets, so the round trip can compare equal. The keys 4 and
// 1 are out of numeric order, so sorting them on the way would fail the comparison.
constexpr const char* kWalletJson = R"({
  "key": "device-x",
  "DataId": 1,
  "Gold": 5,
  "Stamina": 61,
  "Diamond": 2,
  "ShopDailyRecord": {"keys": [4, 1], "values": [1, 2]},
  "ShopRecords": {"keys": [], "values": []},
  "GoldPurchaseCord": {"keys": [], "values": []},
  "DiamondPurchaseCord": {"keys": [3], "values": [50]},
  "Dates": [2026, 12, 23, 10, 0, 0],
  "LastDates": [2026, 12, 23, 0, 0, 0]
})";

TEST_F(SaveTest, EncodeThenDecodeGivesBackTheSameJson) {
  const auto json = m_data.Dir() / "wallet.json";
  // The name matters: Decode gets no type argument and finds WalletSaveData from this file name.
  const auto out = m_data.Dir() / "Vornel.walletsavedata";
  WriteText(json, kWalletJson);
  const SaveFileTool::Outcome encoded = SaveFileTool::Encode("WalletSaveData", json, out);
  ASSERT_EQ(encoded.exitCode, 0) << encoded.error;
  EXPECT_TRUE(encoded.warnings.empty());

  const SaveFileTool::Outcome decoded = SaveFileTool::Decode(out);
  ASSERT_EQ(decoded.exitCode, 0) << decoded.error;
  EXPECT_EQ(SaveJson::parse(decoded.output), SaveJson::parse(kWalletJson));
  // Comparing parsed trees ignores whitespace, so the two-space layout needs a check of its own.
  EXPECT_NE(decoded.output.find("\n  \"Gold\": 5"), std::string::npos) << "indented";

  // And the game itself reads what the tool wrote.
  std::filesystem::create_directories(SavesFolder());
  // copy_file does not create folders, hence the step before. The file name is kept because Load
  // finds the record by it.
  std::filesystem::copy_file(out, SavesFolder() / out.filename());
  auto wallet = GameDataManager::Instance().Load<WalletSaveData>();
  ASSERT_NE(wallet, nullptr);
  EXPECT_EQ(wallet->Stamina, 61);
  EXPECT_EQ(*wallet->DiamondPurchaseCord.Find(3), 50);
}

TEST_F(SaveTest, DecodeOfRandomBytesFailsWithAMessage) {
  // A fixed seed gives the same 300 bytes on each run, so the expected Base64 error does not
  // depend on luck.
  std::mt19937 random(7);
  std::string noise(300, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  const auto file = m_data.Dir() / "Vornel.walletsavedata";
  WriteText(file, noise);
  const SaveFileTool::Outcome outcome = SaveFileTool::Decode(file);
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_TRUE(outcome.error.starts_with(file.string() + ": bad Base64")) << outcome.error;
  EXPECT_TRUE(outcome.output.empty());
}

// One damaged file and a fragment its error must contain. The fragment leaves out the path, which
// varies with the temporary folder.
struct ToolFailure {
  const char* name;
  std::string fileText;  // save file content for decode
  const char* reason;
};

TEST_F(SaveTest, DecodeReportsEachKindOfDamage) {
  // The cases fail at different stages of decoding. "@" is not in the Base64 alphabet, and "AAAA"
  // is valid Base64 but gives 3 bytes, not a multiple of 16. The null is valid JSON and fails only
  // as a record. The 100,000 brackets are never closed, yet the depth is reported, so the limit
  // must act before the end of the text.
  const std::vector<ToolFailure> cases = {
      {"wrong key", SaveCodec::Encode("{}", "33333333333333333333333333333333"), "bad padding"},
      {"bad Base64", "@@@@", "bad Base64"},
      {"not whole blocks", "AAAA", "16-byte blocks"},
      {"bad JSON", SaveCodec::Encode("{\"Gold\":", SaveCipherKey()), "bad JSON"},
      {"enciphered null", SaveCodec::Encode("null", SaveCipherKey()),
       "WalletSaveData: expected a JSON object, got null"},
      {"100,000 deep", SaveCodec::Encode(std::string(100000, '['), SaveCipherKey()),
       "nested deeper than 256 levels"},
  };
  const auto file = m_data.Dir() / "Vornel.walletsavedata";
  for (const ToolFailure& c : cases) {
    WriteText(file, c.fileText);
    const SaveFileTool::Outcome outcome = SaveFileTool::Decode(file);
    EXPECT_EQ(outcome.exitCode, 1) << c.name;
    EXPECT_NE(outcome.error.find(c.reason), std::string::npos) << c.name << ": " << outcome.error;
    // Each failure has to fit on one line of output.
    EXPECT_EQ(outcome.error.find('\n'), std::string::npos) << c.name;
  }
}

TEST_F(SaveTest, DecodeShowsWhatTheGameWouldLoad) {
  // One bad member: shown with its fresh value and named, the rest as it is.
  const auto file = m_data.Dir() / "Vornel.walletsavedata";
  // Gold is good and stays 700, Diamond has the wrong kind and falls back to 0, and Stamina is
  // absent. None of this makes the exit code nonzero; it only adds warnings.
  WriteText(file, SaveCodec::Encode(R"({"Gold":700,"Diamond":true})", SaveCipherKey()));
  const SaveFileTool::Outcome outcome = SaveFileTool::Decode(file);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.error;
  const SaveJson shown = SaveJson::parse(outcome.output);
  EXPECT_EQ(shown["Gold"], 700);
  EXPECT_EQ(shown["Diamond"], 0);
  // Counts the warnings that contain the text, so an expected 1 also rules out a repeated warning.
  const auto said = [&](const std::string& what) {
    return std::count_if(outcome.warnings.begin(), outcome.warnings.end(),
                         [&](const std::string& w) { return w.find(what) != std::string::npos; });
  };
  EXPECT_EQ(said(file.string() + ": WalletSaveData.Diamond: expected an integer, got boolean"), 1);
  EXPECT_EQ(said("WalletSaveData.Stamina: missing"), 1);
}

// The brackets are balanced, so the text is valid JSON and only its depth can be refused. The name
// deep.save gives no record type, which shows that the limit also holds without one.
TEST_F(SaveTest, DecodeOfAnUntypedDeepFileIsRefusedNotACrash) {
  const auto file = m_data.Dir() / "deep.save";
  WriteText(file, SaveCodec::Encode(std::string(100000, '[') + std::string(100000, ']'),
                                    SaveCipherKey()));
  const SaveFileTool::Outcome outcome = SaveFileTool::Decode(file);
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.error.find("nested deeper"), std::string::npos) << outcome.error;
}

TEST_F(SaveTest, EncodeSetsTheFormatId) {
  const auto json = m_data.Dir() / "in.json";
  const auto out = m_data.Dir() / "Vornel.walletsavedata";
  // The 0 given here must not survive, since Encode puts in the current format id whatever the
  // input says.
  WriteText(json, R"({"DataId":0,"Gold":3})");
  ASSERT_EQ(SaveFileTool::Encode("WalletSaveData", json, out).exitCode, 0);
  EXPECT_EQ(DiskJson(out)["DataId"], SaveData::kFormatId);
  EXPECT_EQ(DiskJson(out)["Gold"], 3);
}

TEST_F(SaveTest, AFolderWhereAFileBelongsIsNamed) {
  const auto folder = m_data.Dir() / "a-folder";
  std::filesystem::create_directories(folder);
  const auto json = m_data.Dir() / "in.json";
  WriteText(json, "{}");

  // A folder is tried in each place a path can go: Decode's input, Encode's input and Encode's
  // output. The output case has its own wording.
  SaveFileTool::Outcome outcome = SaveFileTool::Decode(folder);
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.error.find("a-folder is a folder, not a file"), std::string::npos)
      << outcome.error;
  outcome = SaveFileTool::Encode("WalletSaveData", folder, m_data.Dir() / "out.save");
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.error.find("a-folder is a folder, not a file"), std::string::npos)
      << outcome.error;
  outcome = SaveFileTool::Encode("WalletSaveData", json, folder);
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.error.find("a-folder: is a folder"), std::string::npos) << outcome.error;
  // The refused write must leave the folder in place.
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(SaveTest, EncodeRefusesWhatTheRecordCannotHold) {
  struct Case {
    const char* type;
    const char* json;
    const char* reason;
  };
  // The reasons give the full path to the bad value, with indexes from zero: Passives[1] is the
  // second element, "two". In the last case the path runs through the values array of a dictionary
  // into a member of its first entry.
  const std::vector<Case> cases = {
      {"NoSuchData", "{}", "unknown record type 'NoSuchData' (known: PlayerSaveData"},
      {"WalletSaveData", "{\"Gold\":", "bad JSON"},
      {"WalletSaveData", "[]", "WalletSaveData: expected a JSON object, got array"},
      {"ChapterCacheData", R"({"Passives":[1,"two"]})",
       "ChapterCacheData.Passives[1]: expected an integer, got string"},
      {"MissionSaveData", R"({"missionDic":{"keys":[1],"values":[{"isGet":1}]}})",
       "MissionSaveData.missionDic.values[0].isGet: expected true or false"},
  };
  const auto json = m_data.Dir() / "in.json";
  const auto out = m_data.Dir() / "out.save";
  for (const Case& c : cases) {
    WriteText(json, c.json);
    const SaveFileTool::Outcome outcome = SaveFileTool::Encode(c.type, json, out);
    EXPECT_EQ(outcome.exitCode, 1) << c.json;
    EXPECT_NE(outcome.error.find(c.reason), std::string::npos) << outcome.error;
    // The cases share one output path and nothing deletes it, so a file written by one case would
    // fail the later ones too.
    EXPECT_FALSE(std::filesystem::exists(out)) << "nothing written for " << c.json;
  }
}

TEST_F(SaveTest, EncodeWarnsAboutMembersTheRecordIgnores) {
  const auto json = m_data.Dir() / "in.json";
  WriteText(json, R"({"Gold":1,"Golde":2})");
  const SaveFileTool::Outcome outcome =
      SaveFileTool::Encode("WalletSaveData", json, m_data.Dir() / "out.save");
  EXPECT_EQ(outcome.exitCode, 0);
  // Exactly one warning: Encode names the unknown Golde but says nothing of absent members such as
  // Stamina, which Decode would report.
  ASSERT_EQ(outcome.warnings.size(), 1u);
  EXPECT_NE(outcome.warnings[0].find("WalletSaveData.Golde"), std::string::npos);
}

TEST_F(SaveTest, RecordTypeComesFromTheFileName) {
  EXPECT_EQ(SaveFileTool::TypeFromFileName("/x/Vornel.gemssavedata"), "GemsSaveData");
  // Text after a further dot is allowed, so a file set aside as corrupt still gives its type. An X
  // directly after the name, as below, does not match.
  EXPECT_EQ(SaveFileTool::TypeFromFileName("Vornel.gemssavedata.corrupt-20260101T000000Z"),
            "GemsSaveData");
  EXPECT_EQ(SaveFileTool::TypeFromFileName("Vornel.gemssavedataX"), std::nullopt);
  EXPECT_EQ(SaveFileTool::TypeFromFileName("notes.txt"), std::nullopt);
}

}  // namespace
}  // namespace vornel

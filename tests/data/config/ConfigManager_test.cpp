/*
 * Checks how ConfigManager turns pipe-separated table text into typed records and keeps them. A
 * look-up asks the text source for "Config/" plus the record's class name, parses each line
 * through the record's Columns() and keeps the table for later look-ups. The fixture puts an
 * in-memory map in place of the source, and later cases use a real folder and an asset bundle.
 * Because the manager is static, tests reset it so that no table carries over from one to the
 * next. The ConfigParser cases call the parser directly, without the manager.
 */
#include "data/config/ConfigManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "data/assets/AssetTestTree.h"
#include "data/config/BattleConfigs.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigEnums.h"
#include "data/config/TextCfg.h"

namespace vornel {

// A record with one column of every cell kind.
class FixtureCfg : public ConfigRecord<FixtureCfg> {
 public:
  int Count = 0;
  float Speed = 0.0f;
  std::string Label;
  bool Flag = false;
  std::vector<int> Ids;
  std::vector<std::string> Names;
  BindPoints Point = BindPoints::point_none;

  // The order of this array is the file format: the first cell of a line goes to ID, the second to
  // Count, and so on. ID is inherited from ConfigRecord, yet it must be listed like the others.
  static std::span<const ColumnDef<FixtureCfg>> Columns() {
    using B = ColumnBinder<FixtureCfg>;
    // Static storage is required because the returned span only points at the array and would
    // dangle if it were a plain local.
    static constexpr ColumnDef<FixtureCfg> kColumns[] = {
        B::Col<&FixtureCfg::ID>("ID"),       B::Col<&FixtureCfg::Count>("Count"),
        B::Col<&FixtureCfg::Speed>("Speed"), B::Col<&FixtureCfg::Label>("Label"),
        B::Col<&FixtureCfg::Flag>("Flag"),   B::Col<&FixtureCfg::Ids>("Ids"),
        B::Col<&FixtureCfg::Names>("Names"), B::Col<&FixtureCfg::Point>("Point"),
    };
    return kColumns;
  }
};

namespace {

class ConfigManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ConfigManager::ResetInstance();
    // The source captures the fixture itself, so it must not be called once the test object is
    // gone. A request counts in reads even when the table is absent.
    ConfigManager::SetTextSource([this](const std::string& path) -> std::optional<std::string> {
      ++reads[path];
      const auto found = tables.find(path);
      if (found == tables.end()) return std::nullopt;
      return found->second;
    });
  }
  void TearDown() override { ConfigManager::ResetInstance(); }

  std::map<std::string, std::string> tables;
  std::map<std::string, int> reads;
};

TEST_F(ConfigManagerTest, FillsEveryCellKindFromItsColumn) {
  // Nine cells for eight columns: the last one is dropped. Spaces around 12 are skipped for the
  // number but kept in the Label text, the empty middle item of "1,,3" reads as 0, and the 3 in
  // the eighth cell becomes point_block.
  tables["Config/FixtureCfg"] = "7| 12 |1.25| keep me |0|1,,3|a,b|3|ignored extra\n";
  const FixtureCfg* row = ConfigManager::GetConfigByID<FixtureCfg>(7);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Count, 12);
  EXPECT_FLOAT_EQ(row->Speed, 1.25f);
  EXPECT_EQ(row->Label, " keep me ");
  EXPECT_FALSE(row->Flag);
  EXPECT_EQ(row->Ids, (std::vector<int>{1, 0, 3}));
  EXPECT_EQ(row->Names, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(row->Point, BindPoints::point_block);
}

TEST_F(ConfigManagerTest, KeepsFileOrderAndSkipsBlankLines) {
  // Blank lines are tried in the middle and at the end, with and without a final line break. ID 0
  // is a real key, not a mark for "no record", and the empty Label, Flag, Ids and Names cells are
  // accepted.
  const std::string rows = "5|1|0|||||0\n   \n0|2|0|||||0\n3|3|0|||||1";
  for (const std::string& text : {rows, rows + "\n", rows + "\n\t\n"}) {
    ConfigManager::ResetInstance();
    ConfigManager::SetTextSource([&](const std::string&) { return std::optional(text); });
    std::vector<int> ids;
    for (const FixtureCfg& row : ConfigManager::GetConfigList<FixtureCfg>()) ids.push_back(row.ID);
    EXPECT_EQ(ids, (std::vector<int>{5, 0, 3})) << text;
    ASSERT_NE(ConfigManager::GetConfigByID<FixtureCfg>(0), nullptr);
    EXPECT_EQ(ConfigManager::GetConfigByID<FixtureCfg>(0)->Count, 2);
  }
}

TEST_F(ConfigManagerTest, AbsentIdOnFirstLookUpLoadsAndGivesNothing) {
  tables["Config/FixtureCfg"] = "1|0|0|||||0\n";
  EXPECT_FALSE(ConfigManager::IsLoaded("FixtureCfg"));
  // IsLoaded only reports and does not load, so this check is what triggers the read. The table
  // stays loaded even though ID 2 is not in it, and a later miss does not read it again.
  EXPECT_FALSE(ConfigManager::CheckConfigByID<FixtureCfg>(2));
  EXPECT_TRUE(ConfigManager::IsLoaded("FixtureCfg"));
  EXPECT_EQ(ConfigManager::GetConfigByID<FixtureCfg>(2), nullptr);
  EXPECT_TRUE(ConfigManager::CheckConfigByID<FixtureCfg>(1));
  EXPECT_EQ(reads["Config/FixtureCfg"], 1);  // loaded once, then kept
}

TEST_F(ConfigManagerTest, RecordsAreSharedNotCopied) {
  tables["Config/FixtureCfg"] = "1|0|0|||||0\n";
  const FixtureCfg* first = ConfigManager::GetConfigByID<FixtureCfg>(1);
  // Equal addresses show that the list and the look-up by ID hand out the same object, so callers
  // may compare and hold pointers while the table stays loaded.
  EXPECT_EQ(&ConfigManager::GetConfigList<FixtureCfg>()[0], first);
  EXPECT_EQ(ConfigManager::GetConfigByID<FixtureCfg>(1), first);
}

// One faulty table text and the parts of the ConfigError it must raise. The line is 1-based and
// counts blank lines too.
struct BadTable {
  const char* text;
  int line;
  const char* column;
  const char* cell;
  const char* reasonFragment;
};

TEST_F(ConfigManagerTest, DataErrorsNameTableLineColumnAndCell) {
  const BadTable cases[] = {
      {"1|0|0|||||0\n2|0|0|||||x1\n", 2, "Point", "x1", "not a whole number"},
      {"1|0|0|||||0\n\n1|5|0|||||0\n", 3, "ID", "1", "duplicate ID 1 (first on line 1)"},
      {"1|0|0|||||0\n2|0|0|label\n", 2, "Flag", "", "short line: 4 cells, the table needs 8"},
      {"4|0|0||||||\n", 1, "Point", "", "empty cell"},
  };
  for (const auto& c : cases) {
    ConfigManager::ResetInstance();
    const std::string text = c.text;
    ConfigManager::SetTextSource([&](const std::string&) { return std::optional(text); });
    try {
      ConfigManager::CheckOrInitConfig<FixtureCfg>();
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const ConfigError& error) {
      EXPECT_EQ(error.Table(), "FixtureCfg");
      EXPECT_EQ(error.Line(), c.line) << error.what();
      EXPECT_EQ(error.Column(), c.column) << error.what();
      EXPECT_EQ(error.Cell(), c.cell) << error.what();
      EXPECT_NE(error.Reason().find(c.reasonFragment), std::string::npos) << error.what();
      const std::string prefix = "FixtureCfg:" + std::to_string(c.line) + ": " + c.column + ": ";
      // Searching backwards from position 0 can match only at the start, so this is a "starts
      // with" test. The reason follows the prefix and was checked above.
      EXPECT_EQ(std::string(error.what()).rfind(prefix, 0), 0u) << error.what();
    }
    // Nothing of a broken table is kept; the next look-up tries again and fails again.
    EXPECT_FALSE(ConfigManager::IsLoaded("FixtureCfg"));
    EXPECT_THROW(ConfigManager::GetConfigList<FixtureCfg>(), ConfigError);
  }
}

TEST_F(ConfigManagerTest, MissingTableIsAnErrorNamingTheAsset) {
  try {
    ConfigManager::GetConfigList<BuffCfg>();
    FAIL();
  } catch (const ConfigError& error) {
    EXPECT_EQ(std::string(error.what()), "BuffCfg:0: -: table asset \"Config/BuffCfg\" not found");
  }
}

TEST_F(ConfigManagerTest, WavesOfAChapterComeInFileOrder) {
  tables["Config/WaveCfg"] =
      "103|1|5|3|1,2|0||0,0||0|0|0|\n"
      "101|1|5|1|1,2|0||0,0||0|0|0|\n"
      "201|2|5|1|1,2|0||0,0||0|0|0|\n"
      "102|1|5|2|1,2|0||0,0||0|0|0|\n";
  std::vector<int> chapterOne;
  for (const WaveCfg& wave : ConfigManager::GetConfigList<WaveCfg>()) {
    if (wave.Chapter == 1) chapterOne.push_back(wave.ID);
  }
  // The order is that of the lines, not of the IDs: 103 stands first in the text and so comes
  // first here.
  EXPECT_EQ(chapterOne, (std::vector<int>{103, 101, 102}));
  EXPECT_EQ(ConfigManager::GetConfigByID<WaveCfg>(102)->Type, WaveTypes::Elite);
}

TEST_F(ConfigManagerTest, FillDataOfARecordUsesTheSameColumns) {
  BuffCfg buff;
  // A single record can be filled without the manager or a text source. The eighth cell, 1,
  // becomes point_body and the tenth, 2, becomes point_node.
  buff.FillData("10002|Diz|DizBuff|DizBuff|3|1,2|fx/start|1|fx/loop|2|a,b|s1|UI/Msg");
  EXPECT_EQ(buff.ID, 10002);
  EXPECT_EQ(buff.Group, "DizBuff");
  EXPECT_EQ(buff.BaseValues, (std::vector<int>{1, 2}));
  EXPECT_EQ(buff.StartVfxPoint, BindPoints::point_body);
  EXPECT_EQ(buff.VfxPoint, BindPoints::point_node);
  EXPECT_EQ(buff.Audios, (std::vector<std::string>{"s1"}));
  EXPECT_EQ(buff.MsgObj, "UI/Msg");
  EXPECT_THROW(buff.FillData("1|x|g|c|0||||bad|||"), ConfigError);
  EXPECT_TRUE(BuffCfg::HasKey);
  EXPECT_FALSE(BaseResData::HasKey);
}

TEST_F(ConfigManagerTest, FolderSourceReadsTxtFilesAndStaysInsideItsFolder) {
  const auto root = std::filesystem::temp_directory_path() / "vornel_config_folder_test";
  std::filesystem::create_directories(root / "Config");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // source reads it.
  std::ofstream(root / "Config" / "ModelCfg.txt") << "3|Models/Knight|1000|\n";
  std::ofstream(root / "Secret.txt") << "no";
  // The base folder itself contains "..", which must resolve to root and must not be mistaken for
  // a request that leaves it.
  const auto source = ConfigManager::FolderTextSource(root / "Config" / "..");
  EXPECT_EQ(source("Config/ModelCfg"), std::optional<std::string>("3|Models/Knight|1000|\n"));
  EXPECT_FALSE(source("Config/Absent").has_value());
  // This path climbs out and comes back to Secret.txt, which exists. The empty result therefore
  // comes from refusing the path, not from a file that isn't there.
  EXPECT_FALSE(source("../vornel_config_folder_test/Secret").has_value());
  EXPECT_FALSE(source("/etc/passwd").has_value());

  ConfigManager::SetTextSource(ConfigManager::FolderTextSource(root));
  ASSERT_NE(ConfigManager::GetConfigByID<ModelCfg>(3), nullptr);
  EXPECT_EQ(ConfigManager::GetConfigByID<ModelCfg>(3)->Model, "Models/Knight");
  std::filesystem::remove_all(root);
}

TEST(ConfigParser, ParseTableTextDispatchesByTableName) {
  EXPECT_EQ(ConfigParser::ParseTableText("MapBlockCfg", "1|Blocks/A|10\n2|Blocks/B|2.5\n"), 2u);
  EXPECT_THROW(ConfigParser::ParseTableText("MapBlockCfg", "1|Blocks/A\n"), ConfigError);
  // An unknown table name is a caller's mistake and not a data error, hence the different
  // exception type.
  EXPECT_THROW(ConfigParser::ParseTableText("NoSuchCfg", ""), std::invalid_argument);
}

TEST(ConfigParser, CarriageReturnStaysInTheLastCell) {
  // Lines are split at the line feed alone, so the carriage return stays at the end of the last
  // cell. A number ignores it, but a text column keeps it, as "e\r" below shows.
  const auto table = ConfigParser::ParseTable<MapBlockCfg>("1|Blocks/A|10\r\n2|Blocks/B|3\r\n");
  ASSERT_EQ(table.records.size(), 2u);
  EXPECT_FLOAT_EQ(table.records[0]->Length, 10.0f);  // white space around numbers is allowed
  const auto texts = ConfigParser::ParseTable<TextCfg>("1|a|b|c|d|e\r\n");
  EXPECT_EQ(texts.records[0]->jp, "e\r");
  EXPECT_EQ(texts.lines, (std::vector<int>{1}));
}

TEST(ConfigParser, SinkCollectsEveryBadLineAndKeepsTheGoodOnes) {
  std::vector<int> badLines;
  const auto table = ConfigParser::ParseTable<MapBlockCfg>(
      "1|A|1\n1|B|2\n2|C\n3|D|3\n", [&](const ConfigError& e) { badLines.push_back(e.Line()); });
  EXPECT_EQ(badLines, (std::vector<int>{2, 3}));
  EXPECT_EQ(table.lines, (std::vector<int>{1, 4}));
}

}  // namespace
}  // namespace vornel

namespace vornel {
namespace {

TEST(ConfigParser, ByteOrderMarkDoesNotTurnTheFirstIdIntoZero) {
  // The literal is split after the mark because a hex escape takes in every hex digit that
  // follows: written as one piece, the 7 would become part of the last escape.
  const auto table = ConfigParser::ParseTable<MapBlockCfg>(
      "\xEF\xBB\xBF"
      "7|Blocks/A|10\n");
  ASSERT_EQ(table.records.size(), 1u);
  EXPECT_EQ(table.records[0]->ID, 7);
}

}  // namespace
}  // namespace vornel

namespace vornel {
namespace {

TEST(ConfigManagerBundles, DefaultSourceReadsTheTableBundleAndUnloadsIt) {
  test::AssetTestTree tree("config_tables");
  tree.Write("Config/ModelCfg.txt", "4|Models/Skeleton|900|Materials/Bone\n");
  ResourceManager& resources = tree.BuildAndLoad();
  // No text source is set after this reset, so the look-up below goes through the default one,
  // which reads the bundle built by the tree.
  ConfigManager::ResetInstance();
  const ModelCfg* model = ConfigManager::GetConfigByID<ModelCfg>(4);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->Material, "Materials/Bone");
  // No count means the bundle is no longer loaded. The record read from it stays usable, since
  // parsing is finished by then.
  EXPECT_EQ(resources.GetReferencedCount("assets.resources.config.modelcfg.ab"), std::nullopt);
  EXPECT_THROW(ConfigManager::GetConfigList<SkillCfg>(), ConfigError);  // no such bundle
  ConfigManager::ResetInstance();
}

}  // namespace
}  // namespace vornel

/*
 * Checks DataChecker, which reads the game's tables and reports broken rows and broken links
 * between tables. SoundTables builds a content set without problems, and most tests change one
 * thing in a copy of it and compare the report. Run() returns the problems, and Warnings(), read
 * after it, holds number cells that do not parse but do not stop the game. The expected line
 * numbers depend on the row order built here, so a change to SoundTables can shift the
 * expectations further down.
 */
#include "data/config/DataChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "data/text/TextNameToID.h"

namespace vornel {
namespace {

using Tables = std::map<std::string, std::string>;

// The smallest content set the checker accepts: 12 chapters of 25 waves, run levels 0-10 with
// three fresh skills per level, one training line of 40 levels, and every text the game names.
Tables SoundTables() {
  Tables t;
  t["BuffCfg"] =
      "10002|Stun|DizBuff|DizBuff|3||fx/stun|1||0|||\n"
      "20|Hell||HellBuff|0|||0||0|fx/hell|se/hell|\n";
  t["SkillCfg"] =
      "100|Slash||AttackHandler|2|100|Attack|2||se1,se2|300|200|100|hit|h1,h2|3,3,3,3\n"
      "200|Guard||BlockHandler|1|0||0||b|0|0|0||h|1,1,1,1\n";
  std::string passives = "1009|1|1|icon|0|100|1|0\n";
  std::string levels;
  for (int level = 0; level <= 10; ++level) {
    std::string pool;
    // Level 0 gets an empty pool because the loop condition fails at once. Level 4 gets 5040, 5041
    // and 5042. With a step of ten per level and three skills each, no id is used twice, so every
    // level offers three skills that are new.
    for (int k = 0; level > 0 && k < 3; ++k) {
      const int id = 5000 + level * 10 + k;
      passives += std::to_string(id) + "|1|1|icon|1|50|2|0\n";
      pool += (pool.empty() ? "" : ",") + std::to_string(id);
    }
    levels += std::to_string(level) + "|" + (level == 10 ? "1000" : "100") + "|" + pool + "\n";
  }
  t["PassiveSkillCfg"] = passives;
  t["ChapterLevelCfg"] = levels;
  t["RoleCfg"] =
      "1|1|1|500|100|0|100|10|5|5|10|200|100||0|300|2000|1,1|icon|0\n"
      "2|1|1|500|100|1|100|10|5|5|10|200|100||0|300|2000|1,1,1,1|icon|1\n";
  t["ModelCfg"] = "1|Models/Knight|1000|\n";
  t["MonsterCfg"] = "1|0|2|100|10|5|5|10|0|0|1000,2000|2|\n";
  t["CharacterCfg"] = "1|1|1|1|0|0\n";
  t["EquipmentCfg"] = "100|1|1|0|0|1|0|2|10|1.5|0.1|0|1000|icon|10|1|100\n";
  std::string chapters;
  std::string waves;
  for (int c = 1; c <= 12; ++c) {
    chapters +=
        std::to_string(c) + "|1|1|1|0|icon|" + std::to_string(c) + "|1,2|10,20|100|5|100|5|1\n";
    for (int n = 1; n <= 25; ++n) {
      waves +=
          std::to_string(c * 100 + n) + "|" + std::to_string(c) + "|1|1|1,2|10|100|1,1||0|0|0|\n";
    }
  }
  t["ChapterCfg"] = chapters;
  t["WaveCfg"] = waves;
  t["MapBlockCfg"] = "1|Blocks/A|10\n2|Blocks/B|20\n";
  t["DialogueCfg"] = "1|0|1|0|||0||\n2|1|1|2|20||11|1|\n";
  t["DialogueGroupCfg"] = "1|1,2|0||1|3|0\n";
  t["ChapterEventCfg"] = "1|1|icon|1|1\n";
  t["ChapterChoiceCfg"] = "1|1|1|icon|0|0\n";
  t["EquipPlusPropertyCfg"] = "1|1|0,1|2|0|1|5\n";
  t["GemsCfg"] = "1|1|1|icon|0|\n";
  t["ItemCfg"] = "1000|1|1|icon|0|0|0|2|10\n";
  t["MissionCfg"] = "1|1|1|60|0|i|i|0|0|100|10,5|1|1|60|0\n";
  t["ShopCfg"] = "201|1|1|icon|4|0|0|0|1|5|10|0|0|0\n";
  t["TraningGroupCfg"] = "2|1|1|icon|0|1\n";
  std::string training;
  for (int level = 1; level <= 40; ++level) {
    training += std::to_string(200 + level) + "|2|10|" + std::to_string(level) + "|100|2\n";
  }
  t["TraningCfg"] = training;
  std::string texts;
  // Rows follow the order of Named(), and the TextCfg case below relies on text 2 being on the
  // second line. The rarity names are added separately because they come from a function of the
  // rarity.
  for (const auto& [name, id] : TextNameToID::Named()) {
    if (id != TextNameToID::data_start) texts += std::to_string(id) + "|c|e|t|g|j\n";
  }
  for (int r = 0; r <= 4; ++r) {
    texts += std::to_string(TextNameToID::RarityName(r)) + "|c|e|t|g|j\n";
  }
  t["TextCfg"] = texts;
  return t;
}

// Replaces 1-based line `line` of `text`.
std::string WithLine(const std::string& text, int line, const std::string& replacement) {
  std::vector<std::string> lines;
  size_t begin = 0;
  while (begin <= text.size()) {
    const size_t end = text.find('\n', begin);
    if (end == std::string::npos) {
      lines.push_back(text.substr(begin));
      break;
    }
    lines.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  // A line number outside the text throws here, so a wrong number in a case cannot pass unnoticed.
  lines.at(static_cast<size_t>(line - 1)) = replacement;
  std::string out;
  // An empty replacement leaves a blank line instead of removing it, so the rows after it keep
  // their line numbers.
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
  return out;
}

std::vector<std::string> Check(const Tables& tables) {
  DataChecker checker([&](const std::string& path) -> std::optional<std::string> {
    // The tables are keyed by bare name, so the folder prefix is cut off. A name not in the map
    // gives no text, which the checker reports as a missing file.
    const auto found = tables.find(path.substr(std::string("Config/").size()));
    if (found == tables.end()) return std::nullopt;
    return found->second;
  });
  std::vector<std::string> lines;
  // Only the problems are returned. A test that needs the warnings must keep its own checker.
  for (const DataProblem& p : checker.Run()) lines.push_back(p.ToString());
  return lines;
}

TEST(DataChecker, SoundTablesHaveNoProblems) {
  const Tables tables = SoundTables();
  DataChecker checker([&](const std::string& path) -> std::optional<std::string> {
    // 7 is the length of "Config/". Unlike the source in Check, at() throws if the checker asks
    // for a table that SoundTables does not build, so a newly checked table shows up here.
    return tables.at(path.substr(7));
  });
  const auto problems = checker.Run();
  for (const auto& p : problems) ADD_FAILURE() << p.ToString();
  EXPECT_EQ(checker.TableCount(), 24);
  // 300 waves, 12 chapters, 40 training rows, 31 passive skills, 11 run levels, 23 single
  // records, and the texts (every named id but data_start, plus five rarity names).
  EXPECT_EQ(checker.RecordCount(),
            300 + 12 + 40 + 31 + 11 + 23 + static_cast<int>(TextNameToID::Named().size()) - 1 + 5);
}

// One edit to the sound tables and the start of the single message it must cause. The message may
// name another table than the edited one, because a broken link is reported where it is noticed.
struct Breakage {
  const char* table;
  int line;  // 0: drop the whole table
  const char* replacement;
  const char* expectedPrefix;  // the one problem reported
};

TEST(DataChecker, EachBreakageIsReportedOnceAtItsLine) {
  const Breakage cases[] = {
      {"WaveCfg", 55, "", "ChapterCfg:3: ID: chapter 3 lacks wave(s) 305 in WaveCfg"},
      {"WaveCfg", 56, "306|3|1|x|1,2|10|100|1,1||0|0|0|", "WaveCfg:56: Type: column 3: \"x\""},
      {"WaveCfg", 301, "326|3|1|1|1,2|10|100|1,1||0|0|0|",
       "WaveCfg:301: ID: a wave of chapter 3 needs an ID in 301…325"},
      {"WaveCfg", 2, "102|1|99|1|1,2|10|100|1,1||0|0|0|",
       "WaveCfg:2: Monster: MonsterCfg has no ID 99"},
      {"WaveCfg", 3, "103|1|1|1|1,2|10||1,1||0|0|0|",
       "WaveCfg:3: DropList: empty while DropCount draws fragments"},
      {"WaveCfg", 4, "104|1|1|1|1,2|10|100|1,1||7|0|0|",
       "WaveCfg:4: StartD: DialogueGroupCfg has no ID 7"},
      {"SkillCfg", 1, "100|Slash||AttackHandler|2|100|Attack|2||se1,se2|300|200|100|hit|h1|3,3,3,3",
       "SkillCfg:1: HitSE: has 1 entries, needs 2"},
      {"SkillCfg", 2, "200|Guard||GuardHandler|1|0||0||b|0|0|0||h|1,1,1,1",
       "SkillCfg:2: Handler: \"GuardHandler\" names no skill handler"},
      {"BuffCfg", 1, "10002|Stun|Stun|DizBuff|3||fx/stun|1||0|||",
       "BuffCfg:1: Group: the stun buff must be in group \"DizBuff\""},
      {"BuffCfg", 2, "20|Hell||HellBuff|0|||0||0|fx/hell||", "BuffCfg:2: Audios: has 0 entries"},
      {"ChapterCfg", 2, "2|1|1|1|0|icon|2|1,1|10,20|100|5|100|5|1",
       "ChapterCfg:2: MapBlocks: needs at least two distinct block ids"},
      {"ChapterCfg", 3, "3|1|1|1|0|icon|3|1,2|10,20|100|5|100|5|0",
       "ChapterCfg:3: SweepTickets: a sweep takes at least one ticket"},
      {"MissionCfg", 1, "1|1|1|60|0|i|i|0|0|100|10,5|1|1|60|12", "MissionCfg:1: UnlockChapter:"},
      {"ChapterLevelCfg", 5, "4|100|5041,5042", "ChapterLevelCfg:5: TalentPool: level 4 offers"},
      {"ChapterLevelCfg", 6, "5|100|5041,5042,5051",
       "ChapterLevelCfg:6: TalentPool: level 5 offers from 3 distinct skill(s), 2 of which"},
      {"GemsCfg", 2, "1|1|1|icon|0|", "GemsCfg:2: ID: duplicate ID 1 (first on line 1)"},
      {"ModelCfg", 1, "1|Models/Knight", "ModelCfg:1: Scale: short line: 2 cells"},
      {"PassiveSkillCfg", 1, "1009|777|1|icon|0|100|1|0",
       "PassiveSkillCfg:1: Name: TextCfg has no ID 777"},
      {"PassiveSkillCfg", 1, "", "PassiveSkillCfg:0: ID: record 1009 is missing"},
      {"RoleCfg", 1, "1|1|1|500|100|0|100|10|5|5|10|200|100||0|300|2000|1|icon|0",
       "CharacterCfg:1: RoleID: role 1 has no Model entry for the player variant 1"},
      {"MonsterCfg", 1, "1|0|2|100|10|5|5|10|0|0|2000,1000|2|",
       "MonsterCfg:1: WaitTime: min is above max"},
      {"DialogueCfg", 2, "2|1|1|2|21||11|1|", "DialogueCfg:2: Value[0]: BuffCfg has no ID 21"},
      {"DialogueCfg", 2, "2|1|1|2|20||11||", "DialogueCfg:2: ValueF: PauseBattle needs 1"},
      {"DialogueGroupCfg", 1, "1|1,2|0|2|1|3|0", "DialogueGroupCfg:1: Change: must be empty"},
      {"TraningCfg", 40, "", "TraningGroupCfg:1: ID: TraningCfg lacks 1 level row(s) of line 2"},
      {"TextCfg", 2, "", "TextCfg:0: UI_Cancel: text 2 used by the game is missing"},
      {"ShopCfg", 1, "201|1|1|icon|4|1|0|0|1|5|10|0|0|0",
       "ShopCfg:1: CurrencyType: 1 is not 0 (free), 2 (gold) or 3 (diamonds)"},
      {"ShopCfg", 1, "201|1|1|icon|4|0|0|0|5|7|10|0|1|0", "ShopCfg:1: Value: GemsCfg has no ID 7"},
      {"ShopCfg", 1, "201|1|1|icon|4|0|0|0|5|1|10|0|0|0",
       "ShopCfg:1: Value2: a gem entry that gives no gems"},
      {"GemsCfg", 0, "", "GemsCfg:0: -: table file is missing"},
      {"RoleCfg", 2, "2|1|1|500|100|1|100|10|5|5|10|100|100||0|300|2000|1,1,1,1|icon|1",
       "RoleCfg:2: BlockSkill: skill 100 has no Block flag"},
      {"CharacterCfg", 1, "1|1|1|1|0|201",
       "CharacterCfg:1: UnlockValue: shop entry 201 does not deliver character 1"},
  };
  for (const auto& c : cases) {
    // Every case starts from a fresh set, so edits do not add up.
    Tables tables = SoundTables();
    if (c.line == 0) {
      tables.erase(c.table);
    } else {
      tables[c.table] = WithLine(tables.at(c.table), c.line, c.replacement);
    }
    const std::vector<std::string> problems = Check(tables);
    // This has to stop the test on a wrong count, because the next check reads the first element.
    ASSERT_EQ(problems.size(), 1u) << c.table << ":" << c.line << "\n"
                                   << ::testing::PrintToString(problems);
    EXPECT_EQ(problems[0].rfind(c.expectedPrefix, 0), 0u) << problems[0];
  }
}

TEST(DataChecker, NumberCellsThatDoNotParseAreWarningsNamingTheCell) {
  Tables tables = SoundTables();
  // Exp is a plain int column holding "1O" (a letter O); Gold's first item is "y".
  tables["WaveCfg"] = WithLine(tables.at("WaveCfg"), 4, "104|1|1|1|y,2|1O|100|1,1||0|0|0|");
  DataChecker checker([&](const std::string& path) -> std::optional<std::string> {
    return tables.at(path.substr(7));
  });
  // Unreadable number cells must not appear among the problems. Run() has to come first, since the
  // warnings are read from the same checker afterwards.
  const auto problems = checker.Run();
  for (const auto& p : problems) ADD_FAILURE() << "lenient cells do not stop the game: " << p.ToString();
  std::vector<std::string> warnings;
  for (const DataProblem& w : checker.Warnings()) warnings.push_back(w.ToString());
  ASSERT_EQ(warnings.size(), 2u) << ::testing::PrintToString(warnings);
  // Columns in messages count from 0, so Gold, the fifth cell, is column 4. For a list the message
  // names the item, also counted from 0, as well as the whole cell.
  EXPECT_EQ(warnings[0].rfind("WaveCfg:4: Gold: column 4: item 0 \"y\" of \"y,2\" does not parse", 0),
            0u)
      << warnings[0];
  // The cell is taken as a whole: "1O" gives 0 and not the leading 1.
  EXPECT_EQ(warnings[1].rfind("WaveCfg:4: Exp: column 5: \"1O\" does not parse", 0), 0u)
      << warnings[1];
  EXPECT_NE(warnings[1].find("the game reads 0"), std::string::npos);
}

TEST(DataChecker, AnEmptyTableIsAProblem) {
  Tables tables = SoundTables();
  // The file is there but holds only blank lines, which must be told apart from a missing table.
  // The search allows other problems beside this one.
  tables["GemsCfg"] = "\n\n";
  const auto problems = Check(tables);
  EXPECT_NE(std::find(problems.begin(), problems.end(), "GemsCfg:0: -: the table has no records"),
            problems.end())
      << ::testing::PrintToString(problems);
}

TEST(DataChecker, CrLfLineEndsAreOneProblemPerTable) {
  Tables tables = SoundTables();
  std::string crlf;
  // The sound table has one row, and the row added below makes two. Both end in CR LF, yet the
  // report is a single problem at the first such line with the count 2.
  for (char ch : tables["GemsCfg"]) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  tables["GemsCfg"] = crlf + "2|1|1|icon|0|\r\n";
  const auto problems = Check(tables);
  ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
  EXPECT_EQ(problems[0].rfind("GemsCfg:1: -: 2 line(s) end with CR LF", 0), 0u) << problems[0];
}

TEST(DataChecker, ReadsTxtFilesUnderTheConfigFolder) {
  const auto root = std::filesystem::temp_directory_path() / "vornel_data_check_test";
  // Clears what an earlier run may have left behind, since a failed ASSERT further down returns
  // before the final clean-up.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "Config");
  for (const auto& [name, text] : SoundTables()) {
    // Binary mode keeps line feeds as they are. On Windows, text mode would write CR LF, which the
    // checker reports as a problem.
    std::ofstream(root / "Config" / (name + ".txt"), std::ios::binary) << text;
  }
  EXPECT_TRUE(DataChecker(root).Run().empty());
  std::filesystem::remove(root / "Config" / "ShopCfg.txt");
  // A new checker reads the folder again, so the deleted file is noticed. Its report matches the
  // one for a table absent from an in-memory source.
  const auto problems = DataChecker(root).Run();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].ToString(), "ShopCfg:0: -: table file is missing");
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace vornel

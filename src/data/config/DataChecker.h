#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/ConfigManager.h"

namespace vornel {

// One fault found in the content tables. `line` is the 1-based table line (0: the whole table);
// `field` the column (or rule) concerned.
struct DataProblem {
  std::string table;
  int line = 0;
  std::string field;
  std::string reason;

  // "Table:line: field: reason"
  std::string ToString() const;
};

// Loads every content table with the game's own parser and checks the cross-references the
// game relies on (ids naming other records, the 25 waves of each chapter, talent pools that can
// always offer three skills, one sound per skill variant, the stun buff, map block lists, text
// ids, no empty table, …). Each fault is reported once, at the line that holds it.
class DataChecker {
 public:
  // Reads "<dataDir>/Config/<Table>.txt".
  explicit DataChecker(const std::filesystem::path& dataDir);
  // Reads table texts through `source` (asset paths "Config/<Table>").
  explicit DataChecker(ConfigManager::TextSource source);
  ~DataChecker();

  // Runs every check and returns the faults in the order found (empty: the data is sound).
  std::vector<DataProblem> Run();

  // The buff classes and skill handlers the battle code registers by name. The data layer
  // cannot see the battle registries; a game test keeps these lists equal to them.
  static const std::set<std::string_view>& KnownBuffClasses();
  static const std::set<std::string_view>& KnownSkillHandlers();

  // After Run: tables found and records read.
  int TableCount() const { return m_tableCount; }
  int RecordCount() const { return m_recordCount; }
  // After Run: cells the game reads leniently that do not parse as written (a plain int
  // column holding "abc" reads 0). They do not stop the game.
  const std::vector<DataProblem>& Warnings() const { return m_warnings; }

 private:
  ConfigManager::TextSource m_source;
  std::vector<DataProblem> m_warnings;
  int m_tableCount = 0;
  int m_recordCount = 0;
};

}  // namespace vornel

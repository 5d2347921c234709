#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/config/ColumnBinding.h"
#include "data/config/ConfigError.h"

namespace vornel {

// The records of one table text, in file order, with the 1-based line each came from.
template <typename T>
struct ParsedTable {
  std::vector<std::unique_ptr<T>> records;
  std::vector<int> lines;
};

using ConfigErrorSink = std::function<void(const ConfigError&)>;

// Pure table parsing: text in, records out; no registry, no assets, no logging.
class ConfigParser {
 public:
  // Splits at LF only; a CR before the LF stays in its line. "a\n" gives "a" and "". A UTF-8
  // byte-order mark at the start is dropped (it would turn the first ID into 0).
  static std::vector<std::string_view> SplitLines(std::string_view text);

  // One record from one line (`lineNo` only labels errors). Throws ConfigError.
  template <typename T>
  static std::unique_ptr<T> ParseLine(std::string_view line, int lineNo);

  // Every record of a table text. Blank lines are skipped. A duplicate ID, a short line or a
  // malformed strict cell throws ConfigError, unless `sink` is given: then each such line is
  // reported to it and left out, and parsing goes on (the checker wants every fault at once).
  template <typename T>
  static ParsedTable<T> ParseTable(std::string_view text, const ConfigErrorSink& sink = {});

  // Parses `text` as the table named `tableName` (a record type name such as "BuffCfg") and
  // returns the number of records. Throws ConfigError for bad data and std::invalid_argument
  // for an unknown table name. Entry point for fuzzing.
  static size_t ParseTableText(std::string_view tableName, std::string_view text);
};

template <typename T>
std::unique_ptr<T> ConfigParser::ParseLine(std::string_view line, int lineNo) {
  auto record = std::make_unique<T>();
  FillColumns<T>(*record, T::Columns(), line, T::TableName(), lineNo);
  return record;
}

template <typename T>
ParsedTable<T> ConfigParser::ParseTable(std::string_view text, const ConfigErrorSink& sink) {
  ParsedTable<T> table;
  std::unordered_map<int, int> firstLineOfId;
  int lineNo = 0;
  for (std::string_view line : SplitLines(text)) {
    ++lineNo;
    if (ResourceInitUtil::IsBlank(line)) continue;
    try {
      std::unique_ptr<T> record = ParseLine<T>(line, lineNo);
      if (T::HasKey) {
        const auto [at, fresh] = firstLineOfId.emplace(record->ID, lineNo);
        if (!fresh) {
          throw ConfigError(std::string(T::TableName()), lineNo, "ID", std::to_string(record->ID),
                            "duplicate ID " + std::to_string(record->ID) + " (first on line " +
                                std::to_string(at->second) + ")");
        }
      }
      table.records.push_back(std::move(record));
      table.lines.push_back(lineNo);
    } catch (const ConfigError& error) {
      if (!sink) throw;
      sink(error);
    }
  }
  return table;
}

}  // namespace vornel

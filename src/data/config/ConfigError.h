#pragma once

#include <stdexcept>
#include <string>

namespace vornel {

// A content table that cannot be used: a missing table asset, a duplicate ID, a malformed strict
// cell or a line with too few cells. The message reads
//   "<table>:<line>: <column>: <reason>"
// (line 0 when the fault concerns the whole table, column "-" when no column is involved), so a
// developer can go straight to the cell. Loading stops at the first error: a table is either
// loaded whole or not at all.
class ConfigError : public std::runtime_error {
 public:
  ConfigError(std::string table, int line, std::string column, std::string cell,
              std::string reason);

  const std::string& Table() const { return m_table; }
  // 1-based line of the table text; 0 for whole-table faults.
  int Line() const { return m_line; }
  const std::string& Column() const { return m_column; }
  // The offending cell text, unchanged (empty when there is no cell).
  const std::string& Cell() const { return m_cell; }
  const std::string& Reason() const { return m_reason; }

  // The same error placed at another line (the record parser knows no line numbers).
  ConfigError AtLine(int line) const;

 private:
  std::string m_table;
  int m_line;
  std::string m_column;
  std::string m_cell;
  std::string m_reason;
};

// A single cell that breaks a strict rule, before the parser knows which table, line and column
// it came from. The record parser turns it into a ConfigError.
class CellFormatError : public std::invalid_argument {
 public:
  explicit CellFormatError(const std::string& reason) : std::invalid_argument(reason) {}
};

}  // namespace vornel

/*
 * Formats a table fault as one message line and keeps its parts for separate use.
 */
#include "data/config/ConfigError.h"

#include <utility>

namespace vornel {

namespace {

std::string Compose(const std::string& table, int line, const std::string& column,
                    const std::string& reason) {
  return table + ":" + std::to_string(line) + ": " + (column.empty() ? "-" : column) + ": " +
         reason;
}

}  // namespace

// The base class is initialised first, so Compose reads the strings before the members move them
// away.
ConfigError::ConfigError(std::string table, int line, std::string column, std::string cell,
                         std::string reason)
    : std::runtime_error(Compose(table, line, column, reason)),
      m_table(std::move(table)),
      m_line(line),
      m_column(std::move(column)),
      m_cell(std::move(cell)),
      m_reason(std::move(reason)) {}

// Builds a new error because the what() text already contains the old line.
ConfigError ConfigError::AtLine(int line) const {
  return ConfigError(m_table, line, m_column, m_cell, m_reason);
}

}  // namespace vornel

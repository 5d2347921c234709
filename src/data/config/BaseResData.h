#pragma once

#include <cstdint>
#include <string>

namespace vornel {

// Base of every table record: one line of a content table.
class BaseResData {
 public:
  virtual ~BaseResData() = default;

  // Key of the record within its table (column 0).
  std::int32_t ID = 0;

  // Fills the fields from one table line. Record types override it; the base reads nothing.
  // Throws ConfigError (line 0) for a short line or a malformed strict cell.
  virtual void FillData(const std::string& line) { (void)line; }

  // Whether the table is indexed by ID; every record type of the game says true.
  static constexpr bool HasKey = false;
};

}  // namespace vornel

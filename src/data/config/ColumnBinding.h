#pragma once

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/TypeName.h"
#include "data/config/BaseResData.h"
#include "data/config/ConfigError.h"
#include "data/config/ResourceInitUtil.h"

namespace vornel {

// How a column's cells are read (see ResourceInitUtil).
enum class CellKind { Int, Float, String, Bool, IntArray, StringArray, StrictEnum };

const char* CellKindName(CellKind kind);

// One column of a record type: its field name (as written in the record class), how its cell is
// read and the routine that stores the cell into the field. A record type lists its columns
// once, in file order; the list drives both the parser and the checker's messages.
template <typename R>
struct ColumnDef {
  std::string_view name;
  CellKind kind;
  void (*fill)(R&, std::string_view cell);
};

template <typename R>
struct ColumnBinder {
  template <typename F>
  static constexpr CellKind KindOf() {
    if constexpr (std::is_enum_v<F>)
      return CellKind::StrictEnum;
    else if constexpr (std::is_same_v<F, int>)
      return CellKind::Int;
    else if constexpr (std::is_same_v<F, float>)
      return CellKind::Float;
    else if constexpr (std::is_same_v<F, bool>)
      return CellKind::Bool;
    else if constexpr (std::is_same_v<F, std::string>)
      return CellKind::String;
    else if constexpr (std::is_same_v<F, std::vector<int>>)
      return CellKind::IntArray;
    else if constexpr (std::is_same_v<F, std::vector<std::string>>)
      return CellKind::StringArray;
    else
      static_assert(sizeof(F) == 0, "no cell rule for this field type");
  }

  template <auto Member>
  static void Fill(R& record, std::string_view cell) {
    auto& field = record.*Member;
    using F = std::remove_reference_t<decltype(field)>;
    if constexpr (std::is_enum_v<F>) {
      field = static_cast<F>(ResourceInitUtil::ParseStrictInt(cell));
    } else if constexpr (std::is_same_v<F, std::vector<int>> ||
                         std::is_same_v<F, std::vector<std::string>>) {
      ResourceInitUtil::InitShortArray(cell, field);
    } else {
      ResourceInitUtil::InitField(cell, field);
    }
  }

  template <auto Member>
  static constexpr ColumnDef<R> Col(std::string_view name) {
    using F = std::remove_reference_t<decltype(std::declval<R&>().*Member)>;
    return ColumnDef<R>{name, KindOf<F>(), &Fill<Member>};
  }
};

// Fills `record` from one line: splits it at '|' and hands cell k to column k. Throws
// ConfigError naming `table`, `lineNo`, the column and the cell for a line with fewer cells
// than columns or a malformed strict cell. Cells beyond the last column are ignored.
template <typename R>
void FillColumns(R& record, std::span<const ColumnDef<R>> columns, std::string_view line,
                 std::string_view table, int lineNo) {
  const std::vector<std::string_view> cells = ResourceInitUtil::Split(line, '|');
  if (cells.size() < columns.size()) {
    throw ConfigError(std::string(table), lineNo, std::string(columns[cells.size()].name), "",
                      "short line: " + std::to_string(cells.size()) + " cells, the table needs " +
                          std::to_string(columns.size()) + " (column " +
                          std::to_string(cells.size()) + " is missing)");
  }
  for (size_t k = 0; k < columns.size(); ++k) {
    try {
      columns[k].fill(record, cells[k]);
    } catch (const CellFormatError& error) {
      throw ConfigError(std::string(table), lineNo, std::string(columns[k].name),
                        std::string(cells[k]), "column " + std::to_string(k) + ": " + error.what());
    }
  }
}

// Base of the game's record types: keyed by ID, filled by the column list `Self::Columns()`.
template <typename Self>
class ConfigRecord : public BaseResData {
 public:
  static constexpr bool HasKey = true;

  static constexpr std::string_view TableName() { return SimpleTypeName<Self>(); }

  void FillData(const std::string& line) override {
    FillColumns<Self>(static_cast<Self&>(*this), Self::Columns(), line, TableName(), 0);
  }
};

}  // namespace vornel

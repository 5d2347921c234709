/*
 * Maps each cell-reading rule to a short fixed label for display.
 */
#include "data/config/ColumnBinding.h"

namespace vornel {

const char* CellKindName(CellKind kind) {
  switch (kind) {
    case CellKind::Int:
      return "int";
    case CellKind::Float:
      return "float";
    case CellKind::String:
      return "string";
    case CellKind::Bool:
      return "bool";
    case CellKind::IntArray:
      return "int[]";
    case CellKind::StringArray:
      return "string[]";
    case CellKind::StrictEnum:
      return "strict enum";
  }
  // Reached only by a value outside the enumerators, since each of them returns above.
  return "?";
}

}  // namespace vornel

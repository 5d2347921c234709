#include "data/config/TextCfg.h"

namespace vornel {

// Binds the ID and the five language strings in column order; the entries read across each line,
// then down.
std::span<const ColumnDef<TextCfg>> TextCfg::Columns() {
  using B = ColumnBinder<TextCfg>;
  static constexpr ColumnDef<TextCfg> kColumns[] = {
      B::Col<&TextCfg::ID>("ID"),   B::Col<&TextCfg::cn>("cn"),   B::Col<&TextCfg::en>("en"),
      B::Col<&TextCfg::tcn>("tcn"), B::Col<&TextCfg::gcn>("gcn"), B::Col<&TextCfg::jp>("jp"),
  };
  return kColumns;
}

}  // namespace vornel

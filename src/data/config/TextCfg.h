#pragma once

// Record of the text table: one text in five languages.
// Fields are in column order; column 0 is `ID`. Records are shared and read-only once loaded.

#include <span>
#include <string>
#include <vector>

#include "data/config/ColumnBinding.h"
#include "data/config/ConfigEnums.h"

namespace vornel {

class TextCfg : public ConfigRecord<TextCfg> {
 public:
  std::string cn;
  std::string en;
  std::string tcn;
  std::string gcn;
  std::string jp;

  static std::span<const ColumnDef<TextCfg>> Columns();
};

}  // namespace vornel

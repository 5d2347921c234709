#pragma once

#include <string>

namespace vornel {

// Stored as an integer preference ("LanType"); each value reads its own TextCfg column.
enum class LanguageType : int { cn = 1, en = 2, tcn = 3, gcn = 4, jp = 5 };

// "cn", "en", "tcn", "gcn", "jp"; a value outside 1-5 gives its number.
std::string LanguageTypeName(LanguageType language);

}  // namespace vornel

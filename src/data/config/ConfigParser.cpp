/*
 * Splits table text into lines and picks the record type for a table known only by its name at run
 * time.
 */
#include "data/config/ConfigParser.h"

#include <stdexcept>

#include "data/config/ConfigTables.h"

namespace vornel {

std::vector<std::string_view> ConfigParser::SplitLines(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return ResourceInitUtil::Split(text, '\n');
}

size_t ConfigParser::ParseTableText(std::string_view tableName, std::string_view text) {
  bool known = false;
  size_t count = 0;
  ForEachConfigType([&]<typename T>() {
    // This return leaves only the current type's call; the walk still visits the remaining types,
    // which do nothing once the table is found.
    if (known || T::TableName() != tableName) return;
    known = true;
    count = ParseTable<T>(text).records.size();
  });
  if (!known) throw std::invalid_argument("unknown table \"" + std::string(tableName) + "\"");
  return count;
}

}  // namespace vornel

// The content table parser under fuzzing. The first input byte picks the table, the rest is
// the table text. Bad data must come back as ConfigError, never as a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/ConfigError.h"
#include "data/config/ConfigParser.h"
#include "data/config/ConfigTables.h"

namespace {

const std::vector<std::string>& TableNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    vornel::ForEachConfigType([&]<typename T>() { all.emplace_back(T::TableName()); });
    return all;
  }();
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string& table = TableNames()[data[0] % TableNames().size()];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    vornel::ConfigParser::ParseTableText(table, text);
  } catch (const vornel::ConfigError&) {
    // Reported bad data: the expected outcome for most inputs.
  }
  return 0;
}

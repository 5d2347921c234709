/*
 * Keeps the fields of one record in an ordered map and logs each refusal before acting on it.
 */
#include "data/config/Config.h"

#include <stdexcept>

#include "engine/Log.h"

namespace vornel {

void Config::InitValue(const std::string& fieldName, const std::string& value) {
  if (!m_values.emplace(fieldName, value).second) {
    engine::Log::Error("存在相同id{}", fieldName);
  }
}

const std::string& Config::GetData(const std::string& fieldName) const {
  const auto found = m_values.find(fieldName);
  if (found == m_values.end()) {
    engine::Log::Error("不存在参数：{}", fieldName);
    throw std::out_of_range("config " + _id + " has no field \"" + fieldName + "\"");
  }
  // The reference points into the map entry, so adding other fields later does not invalidate it.
  return found->second;
}

}  // namespace vornel

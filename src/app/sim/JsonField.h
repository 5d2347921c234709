#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace vornel {

// Reads `json[name]` into `out`; false with `problem` naming the field when it is missing or
// of the wrong type. The simulator's files (recordings, results) are read field by field so a
// broken file says which field is wrong.
template <typename T>
bool ReadJsonField(const nlohmann::json& json, const char* name, T& out, std::string& problem) {
  const auto it = json.find(name);
  if (it == json.end()) {
    problem = std::string("no field \"") + name + "\"";
    return false;
  }
  try {
    out = it->get<T>();
  } catch (const nlohmann::json::exception&) {
    problem = std::string("field \"") + name + "\" has the wrong type";
    return false;
  }
  return true;
}

}  // namespace vornel

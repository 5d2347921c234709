/*
 * Keeps one process-wide table of named four-float values: SetVector creates or overwrites an
 * entry, Get copies it out.
 */
#include "engine/render/ShaderGlobals.h"

namespace engine {

std::unordered_map<std::string, ShaderGlobals::Value>& ShaderGlobals::Table() {
  // Built on first use, so calls made during static initialisation find it ready.
  static std::unordered_map<std::string, Value> table;
  return table;
}

void ShaderGlobals::SetVector(std::string_view name, float x, float y, float z, float w) {
  auto& table = Table();
  auto it = table.find(std::string(name));
  if (it == table.end()) it = table.emplace(std::string(name), Value{}).first;
  it->second = {x, y, z, w};
}

ShaderGlobals::Value ShaderGlobals::Get(std::string_view name, bool* found) {
  auto& table = Table();
  auto it = table.find(std::string(name));
  // Tells a value set to zeros from one never set.
  if (found != nullptr) *found = it != table.end();
  return it != table.end() ? it->second : Value{};
}

void ShaderGlobals::Reset() {
  Table().clear();
}

}  // namespace engine

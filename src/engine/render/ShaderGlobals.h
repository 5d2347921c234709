#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/scene/Math.h"

namespace engine {

// Values every material of the frame can read by name (light direction, shadow colour),
// kept as four floats each. Main thread only.
class ShaderGlobals {
 public:
  static void SetVector(std::string_view name, float x, float y, float z, float w = 0.0f);
  static void SetFloat(std::string_view name, float value) { SetVector(name, value, 0, 0, 0); }
  // The value set last under `name`, or zeros; `found` tells whether one was set.
  struct Value {
    float x = 0, y = 0, z = 0, w = 0;
  };
  static Value Get(std::string_view name, bool* found = nullptr);
  static void Reset();

 private:
  static std::unordered_map<std::string, Value>& Table();
};

}  // namespace engine

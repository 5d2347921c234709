#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

namespace detail {
// A dense number for a concrete component class, the same for every object of that class.
std::uint32_t ConcreteTypeIndex(const std::type_info& type);
}  // namespace detail

// dynamic_cast<T*>(component), with the verdict remembered per concrete class: the scene walks
// that look for cameras, canvases and graphics every frame ask the same question of the same
// classes over and over, and a failed dynamic_cast walks the whole class hierarchy. Main thread.
namespace detail {
template <typename T>
std::vector<std::int8_t>& CastVerdicts() {
  static std::vector<std::int8_t> verdicts;  // per concrete class: -1 unknown, 0 no, 1 yes
  return verdicts;
}
}  // namespace detail

template <typename T, typename C>
requires std::is_same_v<std::remove_const_t<C>, Component> T* ComponentCast(C* component) {
  if (component == nullptr) return nullptr;
  std::vector<std::int8_t>& verdicts = detail::CastVerdicts<std::remove_cv_t<T>>();
  const std::uint32_t index = component->ConcreteTypeIndex();
  if (index >= verdicts.size()) verdicts.resize(index + 1, -1);
  std::int8_t& verdict = verdicts[index];
  if (verdict < 0) verdict = dynamic_cast<T*>(component) != nullptr ? 1 : 0;
  if (verdict == 0) return nullptr;
  // A class derived from Component without a virtual base converts statically; interfaces
  // beside Component still need the cross cast, but only when it is known to succeed.
  if constexpr (requires { static_cast<T*>(component); }) {
    return static_cast<T*>(component);
  } else {
    return dynamic_cast<T*>(component);
  }
}

}  // namespace engine

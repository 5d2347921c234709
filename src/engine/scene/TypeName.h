#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The simple (namespace-less) class name of a type, e.g. "MainMono" for vornel::MainMono.
std::string SimpleTypeName(const std::type_info& type);

template <typename T>
const std::string& SimpleTypeName() {
  static const std::string name = SimpleTypeName(typeid(T));
  return name;
}

}  // namespace engine

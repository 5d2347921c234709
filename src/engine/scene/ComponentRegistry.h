#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// Class name -> factory, for components named in prefabs. The engine's own components
// (Transform, RectTransform, Animator, Rig) are always present.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  // Registers (or replaces) a factory. Returns true when the name was new.
  static bool Register(std::string name, Factory factory);
  template <typename T>
  static bool Register(std::string name) {
    return Register(std::move(name), [] { return std::unique_ptr<Component>(new T()); });
  }
  // A new component of that class, or nullptr when the name is unknown.
  static std::unique_ptr<Component> Create(std::string_view name);
  static bool Has(std::string_view name);
  // Registered names in registration order.
  static std::vector<std::string> Names();

  struct Registrar {
    Registrar(const char* name, Factory factory) { Register(name, std::move(factory)); }
  };
};

}  // namespace engine

// Registers class `Type` (default-constructible) under its simple name, at start-up. Use it at
// namespace scope in the class's .cpp. The file must be linked in: a registration in an object
// file nothing else refers to is dropped by the static-library linker, so each module also
// calls its registrations from a function the boot code references, or links whole-archive.
#define VORNEL_REGISTER_COMPONENT(Type)                                        \
  static const ::engine::ComponentRegistry::Registrar vornelRegistrar_##Type { \
#Type, [] { return std::unique_ptr<::engine::Component>(new Type()); }     \
  }

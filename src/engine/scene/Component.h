#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

#include "engine/scene/FieldContext.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;
class FieldContext;

// Something attached to a game object. Components are created by GameObject::AddComponent
// (or the ComponentRegistry) and owned by their object.
class Component : public Object {
 public:
  ~Component() override;

  GameObject& GetGameObject() const { return *m_gameObject; }
  Transform& GetTransform() const;
  const std::string& Name() const;

  template <typename T>
  T* GetComponent() const;

  // The dense number of this object's concrete class (see ComponentCast); set when the
  // component is attached, looked up on first use otherwise.
  std::uint32_t ConcreteTypeIndex() const {
    return m_typeIndex != UINT32_MAX ? m_typeIndex : LookUpTypeIndex();
  }

  // Reads the serialised fields a prefab gives this component. The base reads nothing.
  // Overrides use ReadField, which throws FieldError naming the field on a bad value; the
  // prefab loader adds the asset path and JSON location.
  virtual void Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context);

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Lifecycle;
  GameObject* m_gameObject = nullptr;
  std::uint32_t LookUpTypeIndex() const;
  mutable std::uint32_t m_typeIndex = UINT32_MAX;
};

}  // namespace engine

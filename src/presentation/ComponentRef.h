#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "engine/scene/FieldContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiFields.h"

namespace vornel {

// A prefab field naming an object whose component T a behaviour uses (a slider, a text, an
// animator). Resolved on first use and kept; null when the field names nothing or the
// object has no T.
template <typename T>
class ComponentRef {
 public:
  void Read(const nlohmann::ordered_json& fields, std::string_view name,
            const engine::FieldContext& context) {
    m_object = engine::ReadObjectRefField(fields, name, context, m_pending);
  }
  T* Get(const engine::GameObject& self) {
    engine::GameObject* object = engine::ResolveObjectRef(self, m_object, m_pending);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
  }
  engine::GameObject* Object(const engine::GameObject& self) {
    return engine::ResolveObjectRef(self, m_object, m_pending);
  }
  void Set(engine::GameObject* object) {
    m_object = object;
    m_pending.clear();
  }

 private:
  engine::Handle<engine::GameObject> m_object;
  std::string m_pending;
};

}  // namespace vornel

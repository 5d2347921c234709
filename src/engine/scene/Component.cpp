#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
  return m_gameObject->GetTransform();
}

const std::string& Component::Name() const {
  return m_gameObject->Name();
}

void Component::Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) {
  (void)fields;
  (void)context;
}

}  // namespace engine

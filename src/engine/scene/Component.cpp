#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"

#include <typeindex>
#include <unordered_map>

namespace engine {

Component::~Component() = default;

namespace detail {
std::uint32_t ConcreteTypeIndex(const std::type_info& type) {
  static std::unordered_map<std::type_index, std::uint32_t> indices;
  const auto [it, added] =
      indices.try_emplace(std::type_index(type), static_cast<std::uint32_t>(indices.size()));
  return it->second;
}
}  // namespace detail

std::uint32_t Component::LookUpTypeIndex() const {
  // typeid of the whole object: only right once construction is over, which it is by the time
  // anything looks the component up.
  m_typeIndex = detail::ConcreteTypeIndex(typeid(*this));
  return m_typeIndex;
}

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

#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// What a component's Deserialize gets besides its fields: where they come from (for messages)
// and how to turn an object reference written in the fields into an object.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // Where the fields come from, e.g. an asset path and a JSON location; empty when unknown.
  virtual std::string Where() const { return {}; }
  // The object a reference in the fields names (loader-defined form), or nullptr.
  virtual GameObject* ResolveObject(const nlohmann::ordered_json& reference) const {
    (void)reference;
    return nullptr;
  }
};

// A field that cannot be read. `Field()` is the field's name; what() names it too, and where
// the fields come from when the context knows.
class FieldError : public std::runtime_error {
 public:
  FieldError(std::string field, const std::string& message)
      : std::runtime_error(message), m_field(std::move(field)) {}
  const std::string& Field() const { return m_field; }

 private:
  std::string m_field;
};

// Reads one serialised field into `out`. An absent field leaves `out` as it is and returns
// false; a field of the wrong type throws FieldError naming it.
template <typename T>
bool ReadField(const nlohmann::ordered_json& fields, std::string_view name, T& out,
               const FieldContext& context);

// Throws FieldError for `name` with `problem` (and the context's location).
[[noreturn]] void ThrowFieldError(std::string_view name, const std::string& problem,
                                  const FieldContext& context);

template <typename T>
bool ReadField(const nlohmann::ordered_json& fields, std::string_view name, T& out,
               const FieldContext& context) {
  if (!fields.is_object()) return false;
  auto it = fields.find(name);
  if (it == fields.end()) return false;
  const auto& value = *it;
  if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean())
      ThrowFieldError(name, "expected true or false, got " + value.dump(), context);
  } else if constexpr (std::is_integral_v<T>) {
    if (!value.is_number_integer())
      ThrowFieldError(name, "expected an integer, got " + value.dump(), context);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!value.is_number())
      ThrowFieldError(name, "expected a number, got " + value.dump(), context);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!value.is_string())
      ThrowFieldError(name, "expected a string, got " + value.dump(), context);
  }
  try {
    out = value.get<T>();
  } catch (const nlohmann::json::exception& e) {
    ThrowFieldError(name, e.what(), context);
  }
  return true;
}

}  // namespace engine

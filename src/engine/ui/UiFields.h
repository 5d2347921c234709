#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "engine/render/Color.h"
#include "engine/scene/FieldContext.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;

// Field readers for the toolkit's serialised values. Each leaves `out` alone when the
// field is absent (returns false) and throws FieldError naming the field when it is bad.

// A colour: [r, g, b] or [r, g, b, a] with components 0..1, or a string "#RRGGBB[AA]".
bool ReadColorField(const nlohmann::ordered_json& fields, std::string_view name, Color& out,
                    const FieldContext& context);
// [x, y].
bool ReadVec2Field(const nlohmann::ordered_json& fields, std::string_view name, Vec2& out,
                   const FieldContext& context);
// [x, y, z].
bool ReadVec3Field(const nlohmann::ordered_json& fields, std::string_view name, Vec3& out,
                   const FieldContext& context);
// An enumeration stored as its integer, accepted only in [0, count).
template <typename E>
bool ReadEnumField(const nlohmann::ordered_json& fields, std::string_view name, E& out, int count,
                   const FieldContext& context) {
  int value = 0;
  if (!ReadField(fields, name, value, context)) return false;
  if (value < 0 || value >= count)
    ThrowFieldError(name,
                    "expected 0.." + std::to_string(count - 1) + ", got " + std::to_string(value),
                    context);
  out = static_cast<E>(value);
  return true;
}

// A reference to another object: whatever the loader's context resolves, or else a name
// kept in `pendingName` and looked up later by ResolveObjectRef. Null or absent: none.
Handle<GameObject> ReadObjectRefField(const nlohmann::ordered_json& fields, std::string_view name,
                                      const FieldContext& context, std::string& pendingName);
// The referenced object: the handle's, or the one named `pendingName` below `self` (a
// path from it) or anywhere under its root; found once, then kept in the handle.
GameObject* ResolveObjectRef(const GameObject& self, Handle<GameObject>& handle,
                             std::string& pendingName);

}  // namespace engine

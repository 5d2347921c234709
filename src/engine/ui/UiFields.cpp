/*
 * Turns JSON fields into colours, vectors and object references. The value readers share one path:
 * a missing field returns false, a malformed one throws, and `out` is written only after the whole
 * value has been checked. References take two steps, because ReadObjectRefField may leave just a
 * name, which ResolveObjectRef looks up later. The caller has to keep the handle and the pending
 * name together between the two.
 */
#include "engine/ui/UiFields.h"

#include "engine/scene/GameObject.h"

namespace engine {

bool ReadColorField(const nlohmann::ordered_json& fields, std::string_view name, Color& out,
                    const FieldContext& context) {
  if (!fields.is_object()) return false;
  auto it = fields.find(name);
  if (it == fields.end()) return false;
  const auto& v = *it;
  if (v.is_string()) {
    auto parsed = Color::Parse(v.get<std::string>());
    // An empty string is refused here, whatever Parse makes of it.
    if (!parsed || v.get<std::string>().empty())
      ThrowFieldError(name, "expected a colour like \"#RRGGBB\", got " + v.dump(), context);
    out = *parsed;
    return true;
  }
  bool ok = v.is_array() && (v.size() == 3 || v.size() == 4);
  // Stops at the first entry that is not a number, and never indexes a value of the wrong size,
  // since `ok` is already false.
  for (size_t i = 0; ok && i < v.size(); ++i) ok = v[i].is_number();
  if (!ok)
    ThrowFieldError(name, "expected [r, g, b, a] with numbers 0..1, got " + v.dump(), context);
  out = Color{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
              v.size() == 4 ? v[3].get<float>() : 1.f};
  return true;
}

bool ReadVec2Field(const nlohmann::ordered_json& fields, std::string_view name, Vec2& out,
                   const FieldContext& context) {
  if (!fields.is_object()) return false;
  auto it = fields.find(name);
  if (it == fields.end()) return false;
  const auto& v = *it;
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    ThrowFieldError(name, "expected [x, y], got " + v.dump(), context);
  out = Vec2{v[0].get<float>(), v[1].get<float>()};
  return true;
}

bool ReadVec3Field(const nlohmann::ordered_json& fields, std::string_view name, Vec3& out,
                   const FieldContext& context) {
  if (!fields.is_object()) return false;
  auto it = fields.find(name);
  if (it == fields.end()) return false;
  const auto& v = *it;
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
      !v[2].is_number())
    ThrowFieldError(name, "expected [x, y, z], got " + v.dump(), context);
  out = Vec3{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  return true;
}

Handle<GameObject> ReadObjectRefField(const nlohmann::ordered_json& fields, std::string_view name,
                                      const FieldContext& context, std::string& pendingName) {
  if (!fields.is_object()) return {};
  auto it = fields.find(name);
  if (it == fields.end() || it->is_null()) return {};
  // The context goes first, so a string it can resolve never becomes a pending name.
  if (GameObject* o = context.ResolveObject(*it)) return o;
  if (it->is_string()) {
    pendingName = it->get<std::string>();
    return {};
  }
  ThrowFieldError(name, "expected a reference to an object, got " + it->dump(), context);
}

GameObject* ResolveObjectRef(const GameObject& self, Handle<GameObject>& handle,
                             std::string& pendingName) {
  if (GameObject* o = handle.Get()) return o;
  if (pendingName.empty()) return nullptr;
  GameObject* found = self.Find(pendingName);
  if (!found) found = const_cast<GameObject&>(self).Root()->FindDeep(pendingName);
  // The name is cleared only on success: a failed lookup is tried again on the next call. Once
  // cleared, a handle whose object has gone yields null rather than a new search.
  if (found) {
    handle = found;
    pendingName.clear();
  }
  return found;
}

}  // namespace engine

/*
 * Turns the "pairs" field into a list of names and materials, checking the shape of each entry
 * before reading it. A field that is not a list, an incomplete entry or an unknown material is
 * reported through ThrowFieldError.
 */
#include "ui/widgets/Materials.h"

namespace vornel {

namespace {

engine::ImageMaterial MaterialNamed(const std::string& name, const engine::FieldContext& context) {
  if (name == "Gray") return engine::ImageMaterial::Gray;
  if (name == "Dark") return engine::ImageMaterial::Dark;
  // An empty text counts as None, and both give the Normal material.
  if (name == "None" || name.empty()) return engine::ImageMaterial::Normal;
  engine::ThrowFieldError("pairs", "material \"" + name + "\" is not Gray, Dark or None", context);
}

}  // namespace

void Materials::Deserialize(const nlohmann::ordered_json& fields,
                            const engine::FieldContext& context) {
  if (!fields.is_object() || !fields.contains("pairs")) return;
  const auto& list = fields["pairs"];
  if (!list.is_array()) engine::ThrowFieldError("pairs", "expected a list", context);
  // Cleared only once the field is known to be a list, so fields without "pairs" leave the earlier
  // entries alone. Duplicate names are kept, in list order.
  pairs.clear();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& entry = list[i];
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
        !entry.contains("material") || !entry["material"].is_string()) {
      engine::ThrowFieldError(
          "pairs", "entry " + std::to_string(i) + " needs a \"name\" and a \"material\" text",
          context);
    }
    pairs.push_back({entry["name"].get<std::string>(),
                     MaterialNamed(entry["material"].get<std::string>(), context)});
  }
}

}  // namespace vornel

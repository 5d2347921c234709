/*
 * Switches images between their normal look and named materials. Find loads the name table from
 * the asset on first use, and Set and Is both go through it. The table and the names already
 * warned about live in one static registry until Reset.
 */
#include "ui/widgets/ImageExtensions.h"

#include <map>
#include <string>

#include "data/assets/ResourceManager.h"
#include "engine/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/widgets/Materials.h"

namespace vornel {

namespace {

struct Registry {
  bool loaded = false;
  // std::less<> allows a lookup by string_view without building a string.
  std::map<std::string, engine::ImageMaterial, std::less<>> byName;
  std::map<std::string, bool, std::less<>> warned;
};

Registry& R() {
  static Registry registry;
  return registry;
}

void Load() {
  Registry& r = R();
  if (r.loaded) return;
  // Set before the attempt, so a failed load is not repeated on every call; Reset allows another
  // try.
  r.loaded = true;
  engine::GameObject* go = ResourceManager::AllocObjectSync(ImageExtensions::MaterialPath);
  if (go == nullptr) {
    engine::Log::Error("ImageExtensions: {} is missing; images keep their own look",
                       ImageExtensions::MaterialPath);
    return;
  }
  if (const auto* materials = go->GetComponentInChildren<Materials>(true)) {
    // The materials are copied into the map, so the object can be destroyed below. For a repeated
    // name the last pair wins.
    for (const MaterialPair& pair : materials->pairs) r.byName[pair.name] = pair.material;
  } else {
    engine::Log::Error("ImageExtensions: {} has no Materials component",
                       ImageExtensions::MaterialPath);
  }
  engine::Object::Destroy(go);
}

}  // namespace

std::optional<engine::ImageMaterial> ImageExtensions::Find(std::string_view name) {
  Load();
  Registry& r = R();
  auto it = r.byName.find(name);
  if (it != r.byName.end()) return it->second;
  // emplace succeeds only for a name not seen before, which limits the error to one per name.
  if (r.warned.emplace(std::string(name), true).second)
    engine::Log::Error("ImageExtensions: {} names no material \"{}\"", MaterialPath, name);
  return std::nullopt;
}

void ImageExtensions::Reset() {
  R() = Registry{};
}

void ImageExtensions::Set(engine::Image& image, std::string_view name, bool on) {
  if (!on) {
    image.SetMaterial(engine::ImageMaterial::Normal);
    return;
  }
  if (const auto material = Find(name)) image.SetMaterial(*material);
}

bool ImageExtensions::Is(const engine::Image& image, std::string_view name) {
  const auto material = Find(name);
  // A name mapped to Normal never counts as set, otherwise every plain image would match it.
  return material && *material != engine::ImageMaterial::Normal && image.Material() == *material;
}

}  // namespace vornel

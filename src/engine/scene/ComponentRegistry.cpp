/*
 * Keeps named factories in a list, in registration order, and builds components from it.
 * Registering, creating and checking share one linear search by exact name.
 */
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/Rig.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

struct Entry {
  std::string name;
  ComponentRegistry::Factory factory;
};

// Built on first use, so registrations made by static initialisers in any order are safe.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries = [] {
    std::vector<Entry> built;
    built.push_back({"Transform", [] { return std::unique_ptr<Component>(new Transform()); }});
    built.push_back(
        {"RectTransform", [] { return std::unique_ptr<Component>(new RectTransform()); }});
    built.push_back({"Animator", [] { return std::unique_ptr<Component>(new Animator()); }});
    built.push_back({"Rig", [] { return std::unique_ptr<Component>(new Rig()); }});
    return built;
  }();
  return entries;
}

// The returned pointer leads into the vector, so it holds only until the next registration adds an
// entry.
Entry* FindEntry(std::string_view name) {
  auto& entries = Entries();
  auto it =
      std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
  return it == entries.end() ? nullptr : &*it;
}

}  // namespace

bool ComponentRegistry::Register(std::string name, Factory factory) {
  if (Entry* existing = FindEntry(name)) {
    // Replacing keeps the entry's place: registering "Rig" again returns false, and Names() still
    // lists it fourth.
    existing->factory = std::move(factory);
    return false;
  }
  Entries().push_back({std::move(name), std::move(factory)});
  return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
  Entry* entry = FindEntry(name);
  // An empty factory gives nullptr like an unknown name, where calling it would throw
  // std::bad_function_call.
  return entry != nullptr && entry->factory ? entry->factory() : nullptr;
}

bool ComponentRegistry::Has(std::string_view name) {
  return FindEntry(name) != nullptr;
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& e : Entries()) names.push_back(e.name);
  return names;
}

}  // namespace engine

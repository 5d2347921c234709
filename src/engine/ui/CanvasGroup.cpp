/*
 * Combines the enabled groups found from an object up through its parents, either in one direct
 * walk or from a chain collected earlier.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {

template <typename F>
void WalkGroups(const GameObject& object, F&& visit) {
  for (const GameObject* o = &object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      auto* g = ComponentCast<const CanvasGroup>(c.get());
      if (!g || !g->Enabled()) continue;
      // The group is visited before its flag is tested, so a group that ignores its parents still
      // counts itself. With alpha 0.5 on such a group and 0.5 on its parent, the result is 0.5,
      // not 0.25.
      visit(*g);
      if (g->ignoreParentGroups) return;
    }
  }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float a = 1.f;
  WalkGroups(object, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.f, 1.f); });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool ok = true;
  WalkGroups(object, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
  return ok;
}

void CanvasGroup::CollectChain(const GameObject& object, std::vector<const CanvasGroup*>& out) {
  // The chain keeps groups beyond one with ignoreParentGroups, because that flag can change
  // without a hierarchy change; the reader of the chain applies it instead.
  out.clear();
  for (const GameObject* o = &object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      auto* g = ComponentCast<const CanvasGroup>(c.get());
      if (g && g->Enabled()) out.push_back(g);
    }
  }
}

bool CanvasGroup::AllowsInteraction(const std::vector<const CanvasGroup*>& chain) {
  for (const CanvasGroup* g : chain) {
    // Testing interactable before ignoreParentGroups matches the order in WalkGroups, so both
    // overloads agree. An empty chain allows interaction.
    if (!g->interactable) return false;
    if (g->ignoreParentGroups) return true;
  }
  return true;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
  bool ok = true;
  WalkGroups(object, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
  return ok;
}

void CanvasGroup::Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) {
  ReadField(fields, "alpha", alpha, context);
  ReadField(fields, "interactable", interactable, context);
  ReadField(fields, "blocksRaycasts", blocksRaycasts, context);
  ReadField(fields, "ignoreParentGroups", ignoreParentGroups, context);
}

}  // namespace engine

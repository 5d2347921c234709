#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/LayoutVersion.h"

namespace engine {

// A drawing root for screen elements. Root canvases (no canvas above them) and nested
// canvases with `overrideSorting` are drawn in ascending `sortingOrder` (ties: the order
// they are met in the hierarchy); a nested canvas without it is drawn as part of the
// canvas above it, in hierarchy order. A root canvas always covers the whole screen.
class Canvas : public Behaviour {
 public:
  int SortingOrder() const { return m_sortingOrder; }
  void SetSortingOrder(int order) { m_sortingOrder = order; }
  bool OverrideSorting() const { return m_overrideSorting; }
  void SetOverrideSorting(bool on) {
    if (m_overrideSorting == on) return;
    m_overrideSorting = on;
    HierarchyVersion::Bump();  // the set of drawing layers changes
  }

  // No enabled canvas above it.
  bool IsRootCanvas() const;
  // Whether it is drawn as its own layer (root or overriding).
  bool IsSortingRoot() const { return IsRootCanvas() || m_overrideSorting; }
  // The canvas whose layer this one is drawn in (itself when it is a sorting root).
  const Canvas* SortingRoot() const;
  // The layer's order: its own for a sorting root, else that of its sorting root.
  int EffectiveSortingOrder() const { return SortingRoot()->m_sortingOrder; }
  // UI scale of the root canvas (set by its CanvasScaler; 1 without one).
  float ScaleFactor() const;

  void Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) override;

 private:
  // The nearest enabled canvas above this one, or null; kept until the scene changes shape.
  const Canvas* ParentCanvas() const;

  int m_sortingOrder = 0;
  bool m_overrideSorting = false;
  mutable const Canvas* m_parentCanvas = nullptr;
  mutable std::uint64_t m_parentCanvasAt = 0;  // HierarchyVersion of m_parentCanvas
};

}  // namespace engine

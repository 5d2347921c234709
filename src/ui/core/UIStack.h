#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "ui/core/UIStackIndex.h"

namespace vornel {

// One layer of screens: its first drawing order and depth, and the ids of its open screens,
// bottom first, top last.
class UIStack {
 public:
  UIStack(UIStackIndex index, int baseOrder, float baseZDeep, engine::GameObject* parent)
      : m_index(index), m_baseOrder(baseOrder), m_baseZDeep(baseZDeep), m_parentTrans(parent) {}

  UIStackIndex m_index;
  int m_baseOrder;
  float m_baseZDeep;
  std::vector<std::uint32_t> m_UIList;
  engine::Handle<engine::GameObject> m_parentTrans;

  // Position of `id` in the list, or nothing.
  std::optional<std::size_t> IndexOf(std::uint32_t id) const;
  // Removes `id` when present; true when it was.
  bool Remove(std::uint32_t id);
};

}  // namespace vornel

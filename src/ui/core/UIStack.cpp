/*
 * Searches a layer's ids from the bottom up; removing one moves the later ids down a place and
 * keeps their order.
 */
#include "ui/core/UIStack.h"

#include <algorithm>

namespace vornel {

std::optional<std::size_t> UIStack::IndexOf(std::uint32_t id) const {
  auto it = std::find(m_UIList.begin(), m_UIList.end(), id);
  if (it == m_UIList.end()) return std::nullopt;
  return static_cast<std::size_t>(it - m_UIList.begin());
}

bool UIStack::Remove(std::uint32_t id) {
  auto it = std::find(m_UIList.begin(), m_UIList.end(), id);
  if (it == m_UIList.end()) return false;
  m_UIList.erase(it);
  return true;
}

}  // namespace vornel

#pragma once

#include <unordered_map>

namespace vornel {

// A two-level map K1 -> (K2 -> V).
template <typename K1, typename K2, typename V>
class MultiKeyDictionary {
 public:
  using Inner = std::unordered_map<K2, V>;

  // The inner map of k1; an absent k1 gets an empty one, which is kept.
  Inner& operator[](const K1& k1) { return m_map[k1]; }

  bool ContainsKey(const K1& k1) const { return m_map.contains(k1); }
  // True only when k1 is present and its inner map holds k2.
  bool ContainsKey(const K1& k1, const K2& k2) const {
    auto it = m_map.find(k1);
    return it != m_map.end() && it->second.contains(k2);
  }

  bool Remove(const K1& k1) { return m_map.erase(k1) > 0; }
  std::size_t Count() const { return m_map.size(); }

 private:
  std::unordered_map<K1, Inner> m_map;
};

}  // namespace vornel

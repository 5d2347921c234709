#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vornel {

struct EquipmentData;
struct GemsData;
struct MissionTimingData;
struct PropertyValue;

// A hash map K -> V that can be saved. Enumeration order is insertion order (removing a key
// keeps the order of the others), so a saved record lists its pairs the way the game made them.
// On disk it is an object with two arrays, "keys" and "values", where key i belongs to value i;
// reading adds keys[i] -> values[i] up to the shorter array's length.
template <typename K, typename V>
class SerializedDict {
 public:
  using Entry = std::pair<K, V>;
  using iterator = typename std::vector<Entry>::iterator;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  // The value of key, inserted with V's default when absent.
  V& operator[](const K& key) {
    if (auto it = m_index.find(key); it != m_index.end()) return m_entries[it->second].second;
    m_index.emplace(key, m_entries.size());
    m_entries.emplace_back(key, V{});
    return m_entries.back().second;
  }

  // Adds the pair; returns false and changes nothing when the key is already present.
  bool Add(const K& key, V value) {
    if (m_index.contains(key)) return false;
    m_index.emplace(key, m_entries.size());
    m_entries.emplace_back(key, std::move(value));
    return true;
  }

  bool ContainsKey(const K& key) const { return m_index.contains(key); }

  // The value of key, or null when absent.
  V* Find(const K& key) {
    auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &m_entries[it->second].second;
  }
  const V* Find(const K& key) const {
    auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &m_entries[it->second].second;
  }

  // Copies the value of key into out; returns false and leaves out alone when absent.
  bool TryGetValue(const K& key, V& out) const {
    const V* found = Find(key);
    if (found == nullptr) return false;
    out = *found;
    return true;
  }

  // Removes key; returns false when it was absent.
  bool Remove(const K& key) {
    auto it = m_index.find(key);
    if (it == m_index.end()) return false;
    const std::size_t at = it->second;
    m_index.erase(it);
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(at));
    for (std::size_t i = at; i < m_entries.size(); ++i) m_index[m_entries[i].first] = i;
    return true;
  }

  void Clear() {
    m_entries.clear();
    m_index.clear();
  }

  std::size_t Count() const { return m_entries.size(); }
  bool Empty() const { return m_entries.empty(); }

  // Iteration in insertion order. Change values through the iterators, never keys.
  iterator begin() { return m_entries.begin(); }
  iterator end() { return m_entries.end(); }
  const_iterator begin() const { return m_entries.begin(); }
  const_iterator end() const { return m_entries.end(); }

  bool operator==(const SerializedDict& other) const { return m_entries == other.m_entries; }

 private:
  std::vector<Entry> m_entries;
  std::unordered_map<K, std::size_t> m_index;
};

using SerializedInt2Int = SerializedDict<int, int>;
using SerializedString2Int = SerializedDict<std::string, int>;
using SerializedInt2string = SerializedDict<int, std::string>;
using SerializedInt2PropertyValue = SerializedDict<int, PropertyValue>;
using SerializedInt2EquipmentData = SerializedDict<int, EquipmentData>;
using SerializedMissionData = SerializedDict<int, MissionTimingData>;
using SerializedGemsData = SerializedDict<int, GemsData>;

}  // namespace vornel

#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "data/config/BaseResData.h"

namespace vornel {

// Read-only view of a loaded table's records, in file order, as `const T&`. Cheap to copy; it
// stays valid as long as the table is loaded (for the game: until the process ends).
template <typename T>
class ConfigList {
 public:
  using Storage = std::vector<std::unique_ptr<BaseResData>>;

  class iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;

    iterator() = default;
    explicit iterator(typename Storage::const_iterator at) : m_at(at) {}
    reference operator*() const { return static_cast<const T&>(**m_at); }
    pointer operator->() const { return &**this; }
    iterator& operator++() {
      ++m_at;
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++m_at;
      return old;
    }
    difference_type operator-(const iterator& other) const { return m_at - other.m_at; }
    bool operator==(const iterator& other) const = default;

   private:
    typename Storage::const_iterator m_at{};
  };

  ConfigList() = default;
  explicit ConfigList(const Storage* records) : m_records(records) {}

  size_t size() const { return m_records ? m_records->size() : 0; }
  bool empty() const { return size() == 0; }
  const T& operator[](size_t i) const { return static_cast<const T&>(*(*m_records)[i]); }
  iterator begin() const { return m_records ? iterator(m_records->begin()) : iterator(); }
  iterator end() const { return m_records ? iterator(m_records->end()) : iterator(); }

 private:
  const Storage* m_records = nullptr;
};

}  // namespace vornel

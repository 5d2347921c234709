#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace vornel {

// A first-in, first-out queue on one growing ring buffer: once it has grown to its working
// size, pushing and popping never allocate (std::deque allocates and frees blocks as it
// moves). Pop/Front on an empty queue are programming errors (checked by the caller).
template <typename T>
class RingQueue {
 public:
  bool Empty() const { return m_count == 0; }
  std::size_t Size() const { return m_count; }
  std::size_t Capacity() const { return m_items.size(); }

  void Push(T item) {
    if (m_count == m_items.size()) Grow();
    m_items[(m_head + m_count) % m_items.size()] = std::move(item);
    ++m_count;
  }

  T Pop() {
    T item = std::move(m_items[m_head]);
    m_head = (m_head + 1) % m_items.size();
    --m_count;
    return item;
  }

  const T& Front() const { return m_items[m_head]; }

  void Clear() {
    m_items.clear();
    m_head = 0;
    m_count = 0;
  }

 private:
  void Grow() {
    std::vector<T> grown(m_items.empty() ? 16 : m_items.size() * 2);
    for (std::size_t i = 0; i < m_count; ++i) {
      grown[i] = std::move(m_items[(m_head + i) % m_items.size()]);
    }
    m_items = std::move(grown);
    m_head = 0;
  }

  std::vector<T> m_items;
  std::size_t m_head = 0;
  std::size_t m_count = 0;
};

}  // namespace vornel

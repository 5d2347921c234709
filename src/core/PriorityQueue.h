#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace corvid::queue {

// A bounded binary min-heap: the smallest item comes out first. `m_heap` has
// maxSize + 1 slots, slot 0 stays empty. `Less` orders the items (default operator<); "a
// compares greater than b" means Less(b, a). Storage is allocated once, at construction.
template <typename T, typename Less = std::less<T>>
class PriorityQueue {
 public:
  explicit PriorityQueue(int maxSize, Less less = Less())
      : m_heap(static_cast<std::size_t>(maxSize < 0 ? 0 : maxSize) + 1),
        m_maxSize(maxSize < 0 ? 0 : maxSize),
        m_less(std::move(less)) {}

  int Count() const { return m_count; }
  int MaxSize() const { return m_maxSize; }
  // (Spelled as the callers know it.)
  bool IsEmtpy() const { return m_count <= 0; }

  // Throws std::overflow_error("Queue is full!!") when the queue is full.
  void Insert(T item) {
    if (m_count >= m_maxSize) throw std::overflow_error("Queue is full!!");
    ++m_count;
    m_heap[m_count] = std::move(item);
    int k = m_count;
    while (k > 1 && Greater(k / 2, k)) {
      std::swap(m_heap[k / 2], m_heap[k]);
      k /= 2;
    }
  }

  // Removes and returns the smallest item. Requires a non-empty queue (std::logic_error).
  T Pop() {
    RequireItems("Pop");
    std::swap(m_heap[1], m_heap[m_count]);
    SiftDown(1, m_count - 1);
    --m_count;
    return std::move(m_heap[m_count + 1]);
  }

  // The smallest item. Requires a non-empty queue (std::logic_error).
  const T& Peek() const {
    RequireItems("Peek");
    return m_heap[1];
  }

 private:
  bool Greater(int a, int b) const { return m_less(m_heap[b], m_heap[a]); }

  void SiftDown(int k, int n) {
    while (2 * k <= n) {
      int j = 2 * k;
      if (j < n && Greater(j, j + 1)) ++j;  // the right child only if the left is greater
      if (!Greater(k, j)) break;            // node <= child: in place
      std::swap(m_heap[k], m_heap[j]);
      k = j;
    }
  }

  void RequireItems(const char* operation) const {
    if (m_count <= 0) {
      throw std::logic_error(std::string("PriorityQueue::") + operation + " on an empty queue");
    }
  }

  std::vector<T> m_heap;
  int m_count = 0;
  int m_maxSize;
  Less m_less;
};

}  // namespace corvid::queue

#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners a control calls (a button's onClick, a toggle's onValueChanged).
// Listeners added while it is being invoked are called from the next invocation; a
// listener removed meanwhile is not called any more.
template <typename... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = std::uint32_t;

  // Returns an id for RemoveListener. An empty function is ignored (id 0).
  ListenerId AddListener(Listener listener) {
    if (!listener) return 0;
    m_entries.push_back({++m_nextId, std::move(listener)});
    return m_nextId;
  }
  void RemoveListener(ListenerId id) {
    for (auto& e : m_entries) {
      if (e.id == id) e.listener = nullptr;
    }
    Compact();
  }
  void RemoveAllListeners() {
    for (auto& e : m_entries) e.listener = nullptr;
    Compact();
  }
  std::size_t ListenerCount() const {
    std::size_t n = 0;
    for (const auto& e : m_entries) n += e.listener ? 1 : 0;
    return n;
  }

  void Invoke(Args... args) {
    const std::size_t count = m_entries.size();
    ++m_depth;
    for (std::size_t i = 0; i < count && i < m_entries.size(); ++i) {
      if (!m_entries[i].listener) continue;
      // A copy: the listener may remove itself (or everything) while it runs.
      Listener call = m_entries[i].listener;
      call(args...);
    }
    --m_depth;
    Compact();
  }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
  };
  void Compact() {
    if (m_depth > 0) return;
    std::erase_if(m_entries, [](const Entry& e) { return !e.listener; });
  }

  std::vector<Entry> m_entries;
  ListenerId m_nextId = 0;
  int m_depth = 0;
};

}  // namespace engine

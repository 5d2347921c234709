#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace vornel {

// A registration list shared by the message bus and the dispatcher:
// handlers in registration order, and the `invoking` mark that stands for membership in the
// owner's set of lists being walked (`m_invoking` / `_invoking`). Being a set, marking twice
// and unmarking once leaves the list unmarked: a nested send of the same key ends by
// unmarking the list while the outer walk over it still runs.
template <typename Handler>
struct HandlerList {
  std::vector<Handler> handlers;
  bool invoking = false;

  bool Contains(const Handler& handler) const {
    return std::find(handlers.begin(), handlers.end(), handler) != handlers.end();
  }
  // Moves the last handler into the removed one's place (the order of the rest changes).
  // Returns false when the handler is not in the list.
  bool SwapRemove(const Handler& handler) {
    auto it = std::find(handlers.begin(), handlers.end(), handler);
    if (it == handlers.end()) return false;
    *it = handlers.back();
    handlers.pop_back();
    return true;
  }
  // Removes the handler keeping the order of the rest. False when it is not in the list.
  bool Remove(const Handler& handler) {
    auto it = std::find(handlers.begin(), handlers.end(), handler);
    if (it == handlers.end()) return false;
    handlers.erase(it);
    return true;
  }
  // Same order, fresh list object, not marked.
  std::shared_ptr<HandlerList> Copy() const {
    auto copy = std::make_shared<HandlerList>();
    copy->handlers = handlers;
    return copy;
  }
};

// Heterogeneous hashing so that maps keyed by std::string are searched with a string_view
// (no allocation per lookup).
struct StringKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

}  // namespace vornel

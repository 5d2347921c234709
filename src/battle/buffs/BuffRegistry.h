#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace marrowKite::battle {

class BaseBuff;

// Buff kinds by simple class name (the `Class` column of the buff table). Every kind of the
// game is registered on first use.
class BuffRegistry {
 public:
  using Factory = std::function<std::unique_ptr<BaseBuff>()>;
  using Renewer = void (*)(BaseBuff*);

  // A new buff of the named kind, or nullptr for a name that is no kind.
  static std::unique_ptr<BaseBuff> Create(std::string_view className);
  static bool Contains(std::string_view className);
  // Makes `buff` a new buff of its own kind in the same storage (destroyed and constructed
  // again), so a cleared buff can serve once more without an allocation. False when its kind
  // is not registered; the buff is then left as it was.
  static bool Renew(BaseBuff& buff);
  // The registered names in registration order.
  static std::vector<std::string> Names();

 private:
  template <typename T>
  static void Register();

  struct Table {
    std::unordered_map<std::string, Factory> factories;
    std::vector<std::string> order;
    std::unordered_map<std::type_index, Renewer> renewers;
  };
  static Table& Get();
  static void Add(std::string name, Factory factory);
};

}  // namespace marrowKite::battle

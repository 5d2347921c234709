#pragma once

#include "core/Aspect.h"
#include "core/HandlerList.h"
#include "core/IStart.h"
#include "core/IUpdate.h"
#include "core/MessageDispatcher.h"
#include "core/TypeName.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace vornel {

class SkillCastData;
class SkillHandler;
class UnitSystem;

// The battle's skills: the skill handler pool (by handler class name), the action pipeline
// with its per-class action pools, delayed callbacks in rendered time, and the chase counter
// (the player's combo). An aspect of the battle container.
//
// Actions: any class with a public `bool verified` field; its notification keys are its simple
// class name (validate), "<name>.pre", "<name>.eff" and "<name>.laf".
class SkillSystem : public corvid::common::container::Aspect,
                    public corvid::common::structures::IStart,
                    public corvid::common::structures::IUpdate {
 public:
  static constexpr float MaxDelay = 3.0f;  // longest combo window, seconds

  SkillSystem();
  ~SkillSystem() override;

  // Finds the unit system.
  void OnStart() override;
  // Rendered frame (seconds): delayed callbacks, then the chase counter's countdown.
  void OnUpdate(float deltaTime) override;

  // ---- Handlers ----
  // An idle handler of the cast's skill `Handler` name from the pool (or a new one), bound to
  // the cast. Null, with an error naming the skill and the name, when the cast has no skill or
  // the name is no handler class.
  SkillHandler* DequeueHandler(SkillCastData* castData);
  // Back onto the stack of its cast's handler name.
  void EnqueueHandler(SkillHandler* handler);
  // Whether `name` is a handler class ("SkillHandler", "AttackHandler", "BlockHandler").
  static bool IsHandlerName(std::string_view name);
  // Idle handlers of a name (tests).
  std::size_t IdleHandlerCount(std::string_view name) const;

  // ---- Actions ----
  // An action of class T from its pool (or a new one), with `verified` true. Owned by the
  // skill system.
  template <typename T>
  T* DequeueAction();
  // Back to its class's pool.
  template <typename T>
  void EnqueueAction(T* action);
  // Posts the validate key with (sender, action); unless a validate observer cleared
  // `verified`, then the pre, eff and laf keys. The action goes back to its pool afterwards,
  // so callers must not keep it past this call.
  template <typename T>
  void SubmitAction(int sender, T* action);
  // Idle actions of class T (tests).
  template <typename T>
  std::size_t IdleActionCount() const;

  // ---- Delayed callbacks (rendered time) ----
  // Runs `callback` once after `delay` seconds of rendered frames (the pass at or after it).
  void AddDelaySkillAction(std::function<void()> callback, float delay);
  std::size_t PendingDelayCount() const { return delaySkillActions.size(); }

  // ---- Chase counter ----
  // Count += count; if Count <= 0 nothing more. Otherwise cacheDelay = 2, Delay =
  // min(MaxDelay, Delay + extra) and, from the fifth, "BATTLE_CHASECOUNT" (Count, Delay ms).
  void AddChaseCount(int count, float extra);
  // With Count >= 5: Delay -= delay; at 0 or less the combo ends ("BATTLE_CHASECOUNT_END"),
  // else "BATTLE_CHASECOUNT" again.
  void ShortenChaseCount(float delay);

  int Count = 0;
  float Delay = 0.0f;
  float cacheDelay = 0.0f;

  UnitSystem* UnitSys() const { return m_unitSys; }

 private:
  struct ActionKeys {
    std::string validate, pre, eff, laf;
  };
  struct ActionPool {
    std::vector<std::shared_ptr<void>> owned;  // every action of the class
    std::vector<void*> idle;
  };
  struct DelayAction {
    std::function<void()> callback;
    float delay = 0.0f;
  };

  template <typename T>
  static const ActionKeys& KeysOf();
  ActionPool& PoolOf(std::string_view className);
  corvid::AI::MessageDispatcher* Dispatcher() const;

  UnitSystem* m_unitSys = nullptr;
  std::unordered_map<std::string, std::vector<SkillHandler*>, StringKeyHash, std::equal_to<>>
      m_handlerPool;
  std::vector<std::unique_ptr<SkillHandler>> m_handlers;  // owners of every handler
  std::unordered_map<std::string, ActionPool, StringKeyHash, std::equal_to<>> m_actionPool;
  std::vector<DelayAction> delaySkillActions;
  std::vector<DelayAction> actionCache;  // callbacks added while the list is being run
  bool m_runningDelays = false;
};

template <typename T>
const SkillSystem::ActionKeys& SkillSystem::KeysOf() {
  static const ActionKeys keys = [] {
    const std::string name(SimpleTypeName<T>());
    return ActionKeys{name, name + ".pre", name + ".eff", name + ".laf"};
  }();
  return keys;
}

template <typename T>
T* SkillSystem::DequeueAction() {
  ActionPool& pool = PoolOf(KeysOf<T>().validate);
  T* action = nullptr;
  if (pool.idle.empty()) {
    auto made = std::make_shared<T>();
    action = made.get();
    pool.owned.push_back(std::move(made));
  } else {
    action = static_cast<T*>(pool.idle.back());
    pool.idle.pop_back();
    if constexpr (std::is_copy_assignable_v<T>) *action = T{};
  }
  action->verified = true;
  return action;
}

template <typename T>
void SkillSystem::EnqueueAction(T* action) {
  if (action == nullptr) return;
  PoolOf(KeysOf<T>().validate).idle.push_back(action);
}

template <typename T>
void SkillSystem::SubmitAction(int sender, T* action) {
  if (action == nullptr) return;
  corvid::AI::MessageDispatcher* dispatcher = Dispatcher();
  const ActionKeys& keys = KeysOf<T>();
  if (dispatcher != nullptr) {
    dispatcher->PostNotification(keys.validate, sender, action);
    if (action->verified) {
      dispatcher->PostNotification(keys.pre, sender, action);
      dispatcher->PostNotification(keys.eff, sender, action);
      dispatcher->PostNotification(keys.laf, sender, action);
    }
  }
  EnqueueAction(action);
}

template <typename T>
std::size_t SkillSystem::IdleActionCount() const {
  const auto found = m_actionPool.find(KeysOf<T>().validate);
  return found == m_actionPool.end() ? 0 : found->second.idle.size();
}

}  // namespace vornel

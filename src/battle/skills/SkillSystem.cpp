/*
 * Lends pooled handlers to casts, runs delayed callbacks and counts the player's combo. Handlers
 * are owned by m_handlers for the system's whole life, while the pool holds plain pointers to the
 * idle ones, so taking and returning one never frees it. OnUpdate drives both the callbacks and
 * the combo countdown. OnStart must run before handlers are bound or actions posted, since both
 * use the unit system it finds.
 */
#include "battle/skills/SkillSystem.h"

#include "battle/skills/AttackHandler.h"
#include "battle/skills/BlockHandler.h"
#include "battle/skills/SkillCastData.h"
#include "battle/skills/SkillHandler.h"
#include "battle/units/UnitSystem.h"
#include "core/IContainer.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/BattleConfigs.h"
#include "engine/Log.h"

#include <algorithm>

namespace vornel {

namespace {

// Each name here must equal the class's ClassName and appear in IsHandlerName. Handlers are taken
// by config name but returned by ClassName, so a mismatch would file them under another stack and
// build a new one for each cast.
std::unique_ptr<SkillHandler> MakeHandler(std::string_view name) {
  if (name == "SkillHandler") return std::make_unique<SkillHandler>();
  if (name == "AttackHandler") return std::make_unique<AttackHandler>();
  if (name == "BlockHandler") return std::make_unique<BlockHandler>();
  return nullptr;
}

constexpr float CacheDelay = 2.0f;  // seconds a combo window waits before it starts running

}  // namespace

SkillSystem::SkillSystem() = default;
SkillSystem::~SkillSystem() = default;

void SkillSystem::OnStart() {
  if (Container() != nullptr) m_unitSys = Container()->GetAspect<UnitSystem>();
}

corvid::AI::MessageDispatcher* SkillSystem::Dispatcher() const {
  return m_unitSys != nullptr ? m_unitSys->Dispatcher() : nullptr;
}

bool SkillSystem::IsHandlerName(std::string_view name) {
  return name == "SkillHandler" || name == "AttackHandler" || name == "BlockHandler";
}

SkillHandler* SkillSystem::DequeueHandler(SkillCastData* castData) {
  if (castData == nullptr || castData->skillCfg == nullptr) {
    engine::Log::Error("DequeueHandler: the cast has no skill");
    return nullptr;
  }
  const std::string& name = castData->skillCfg->Handler;
  auto pooled = m_handlerPool.find(std::string_view(name));
  if (pooled == m_handlerPool.end())
    pooled = m_handlerPool.emplace(name, std::vector<SkillHandler*>{}).first;
  auto& stack = pooled->second;
  SkillHandler* handler = nullptr;
  if (!stack.empty()) {
    // The handler returned last is reused first, with its members as OnExit left them, so OnExit
    // must reset any state of its own.
    handler = stack.back();
    stack.pop_back();
  } else {
    std::unique_ptr<SkillHandler> made = MakeHandler(name);
    if (!made) {
      engine::Log::Error("SkillCfg {}: Handler \"{}\" is no skill handler class",
                         castData->skillCfg->ID, name);
      return nullptr;
    }
    handler = made.get();
    m_handlers.push_back(std::move(made));
  }
  handler->Bind(castData, m_unitSys, this);
  return handler;
}

void SkillSystem::EnqueueHandler(SkillHandler* handler) {
  if (handler == nullptr) return;
  const std::string_view name = handler->ClassName();
  auto found = m_handlerPool.find(name);
  if (found == m_handlerPool.end())
    found = m_handlerPool.emplace(std::string(name), std::vector<SkillHandler*>{}).first;
  // Duplicates are not checked: a handler returned twice for one cast could later serve two casts
  // at once.
  found->second.push_back(handler);
}

std::size_t SkillSystem::IdleHandlerCount(std::string_view name) const {
  const auto found = m_handlerPool.find(name);
  return found == m_handlerPool.end() ? 0 : found->second.size();
}

SkillSystem::ActionPool& SkillSystem::PoolOf(std::string_view className) {
  auto found = m_actionPool.find(className);
  if (found == m_actionPool.end()) {
    found = m_actionPool.emplace(std::string(className), ActionPool{}).first;
  }
  // The reference stays valid when other classes are added, since unordered_map does not move its
  // elements on a rehash.
  return found->second;
}

void SkillSystem::AddDelaySkillAction(std::function<void()> callback, float delay) {
  // An empty callback is refused because OnUpdate uses emptiness to mark an entry as done.
  if (!callback) return;
  // Added while the list is being walked: joins it after the walk.
  (m_runningDelays ? actionCache : delaySkillActions).push_back({std::move(callback), delay});
}

void SkillSystem::OnUpdate(float deltaTime) {
  m_runningDelays = true;
  for (DelayAction& pending : delaySkillActions) {
    pending.delay -= deltaTime;
    if (pending.delay <= 0.0f && pending.callback) {
      // Moved out and cleared before the call, so the entry is already marked as done while the
      // callback runs. The explicit null is needed because a moved-from std::function is not
      // guaranteed to be empty.
      auto callback = std::move(pending.callback);
      pending.callback = nullptr;
      callback();
    }
  }
  m_runningDelays = false;
  std::erase_if(delaySkillActions, [](const DelayAction& a) { return !a.callback; });
  // Joined after the countdown, so a callback added during the walk first loses time in the next
  // frame.
  for (DelayAction& added : actionCache) delaySkillActions.push_back(std::move(added));
  actionCache.clear();

  // The two timers run one after the other. In frames of 0.5 s, a cacheDelay of 2 takes four
  // frames, then a Delay of 1 takes two more, and the combo ends in the sixth.
  if (cacheDelay > 0.0f) {
    cacheDelay -= deltaTime;
  } else if (Delay > 0.0f) {
    Delay -= deltaTime;
    if (Delay <= 0.0f) {
      Count = 0;
      MsgManager::Instance().SendMessage(MsgDefine::BATTLE_CHASECOUNT_END);
    }
  }
}

void SkillSystem::AddChaseCount(int count, float extra) {
  Count += count;
  if (Count <= 0) return;
  cacheDelay = CacheDelay;
  // A Delay of 2.5 with an extra of 1 is capped at 3, which is sent as 3000 ms.
  Delay = std::min(MaxDelay, Delay + extra);
  if (Count > 4) {
    MsgManager::Instance().SendMessage(MsgDefine::BATTLE_CHASECOUNT, Count,
                                       static_cast<int>(Delay * 1000.0f));
  }
}

void SkillSystem::ShortenChaseCount(float delay) {
  // Five is also the first count AddChaseCount announces, so shorter combos are left alone.
  // cacheDelay is not touched: a window still waiting to run goes on waiting.
  if (Count < 5) return;
  Delay -= delay;
  if (Delay <= 0.0f) {
    Count = 0;
    MsgManager::Instance().SendMessage(MsgDefine::BATTLE_CHASECOUNT_END);
  } else {
    MsgManager::Instance().SendMessage(MsgDefine::BATTLE_CHASECOUNT, Count,
                                       static_cast<int>(Delay * 1000.0f));
  }
}

}  // namespace vornel

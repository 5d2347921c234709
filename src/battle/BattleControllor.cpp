/*
 * Loads a battle and then drives it frame by frame. OnStart sorts the container's aspects into
 * three lists of borrowed pointers; the load operation steps the loaders and sets m_isStarted at
 * the end, and from then on Update passes rendered frames to OnUpdate. OnStart must run before the
 * load operation, which would otherwise find no loaders and start the battle at once. Detach drops
 * the pointers before the container goes away.
 */
#include "battle/BattleControllor.h"

#include "core/IContainer.h"
#include "core/ILoader.h"
#include "core/IUpdate.h"
#include "core/IUpdateLogic.h"
#include "core/StartExtensions.h"
#include "engine/Log.h"
#include "engine/services/Time.h"

#include <algorithm>

namespace vornel {

using corvid::common::structures::ILoader;
using corvid::common::structures::IUpdate;
using corvid::common::structures::IUpdateLogic;

BattleControllor::BattleLoadOperation::BattleLoadOperation(BattleControllor& battleControllor)
    : m_battleControllor(&battleControllor) {}

void BattleControllor::BattleLoadOperation::Operate() {
  if (isDone) return;
  BattleControllor* controllor = m_battleControllor.Get();
  // The controller may be destroyed between two calls, so the handle is asked anew each time.
  // Reporting done lets whoever waits on the operation finish.
  if (controllor == nullptr || controllor->IsDestroying()) {
    engine::Log::Warn("battle load stopped: the battle ended before it had loaded");
    m_loader.Clear();
    Done();
    return;
  }
  const std::vector<ILoader*>& loaders = controllor->m_loaderSystems;
  const int count = static_cast<int>(loaders.size());
  if (m_loader.HasCurrent()) {
    // m_curIndex was raised when this loader started, so it counts the one in work: with four
    // loaders the first shows 0.25, and the last shows 1 while still stepping.
    progress = static_cast<float>(m_curIndex) / static_cast<float>(count);
    m_loader.Step();  // one step, or a push of the sequence it yielded
    return;
  }
  if (m_loader.Busy()) {
    m_loader.Step();  // pop the suspended parent; it resumes on the next call
    return;
  }
  // Reached only when the last loader has no sequence left. The flag is set before the systems
  // start, so they already see IsStarted() as true.
  if (m_curIndex == count) {
    controllor->m_isStarted = true;
    if (controllor->m_battle != nullptr) {
      corvid::common::structures::StartExtensions::OnStart(*controllor->m_battle);
    }
    Done();
    return;
  }
  m_loader.Start(loaders[static_cast<std::size_t>(m_curIndex)]->OnLoad());
  ++m_curIndex;
}

void BattleControllor::OnStart() {
  m_updateSystems.clear();
  m_updateLogicSystems.clear();
  m_loaderSystems.clear();
  if (m_battle == nullptr) {
    engine::Log::Error("BattleControllor.OnStart: no battle container set; nothing to drive");
    return;
  }
  // One aspect can land in several lists. The per-frame list is not sorted and keeps container
  // order.
  for (auto* aspect : m_battle->Aspects()) {
    if (auto* update = dynamic_cast<IUpdate*>(aspect)) m_updateSystems.push_back(update);
    if (auto* logic = dynamic_cast<IUpdateLogic*>(aspect)) m_updateLogicSystems.push_back(logic);
    if (auto* loader = dynamic_cast<ILoader*>(aspect)) m_loaderSystems.push_back(loader);
  }
  std::stable_sort(m_updateLogicSystems.begin(), m_updateLogicSystems.end(),
                   [](const IUpdateLogic* a, const IUpdateLogic* b) {
                     return a->LogicOrder() < b->LogicOrder();
                   });
  std::stable_sort(
      m_loaderSystems.begin(), m_loaderSystems.end(),
      [](const ILoader* a, const ILoader* b) { return a->LoadOrder() < b->LoadOrder(); });
}

void BattleControllor::Detach() {
  m_isStarted = false;
  m_battle = nullptr;
  m_battleLogic = nullptr;
  m_updateSystems.clear();
  m_updateLogicSystems.clear();
  m_loaderSystems.clear();
}

std::shared_ptr<BattleControllor::BattleLoadOperation> BattleControllor::CreateLoadOperation() {
  return std::make_shared<BattleLoadOperation>(*this);
}

void BattleControllor::Update() {
  // Time stands still during a pause, so no backlog of logic frames builds up.
  if (m_isStarted && !Pause) OnUpdate(engine::Time::DeltaTime());
}

void BattleControllor::OnUpdate(float deltaTime) {
  m_timeSinceStart += deltaTime;
  // The due time starts at 0, so the first rendered frame runs a logic frame. With `if` instead of
  // a loop, a long frame still runs just one, and the lag is worked off one per rendered frame.
  if (m_timeSinceStart >= m_nextLogicFrameTime) {
    ++m_logicFrameCount;
    // Counted from the due time, not the current time, so the remainder carries over.
    m_nextLogicFrameTime += FRAME_TIME;
    // Walked by index: a system must not be able to make this loop allocate or reorder.
    for (std::size_t i = 0; i < m_updateLogicSystems.size(); ++i) {
      m_updateLogicSystems[i]->OnUpdateLogic(FRAME_TIME_INT);
    }
    // A second pass, so late updates see the results of all systems' updates.
    for (std::size_t i = 0; i < m_updateLogicSystems.size(); ++i) {
      m_updateLogicSystems[i]->OnLateUpdateLogic();
    }
  }
  // With 16 ms frames, the first gives 0.016 / 0.03, about 0.53; the second runs a logic frame at
  // 0.032, moves the due time to 0.06 and gives about 0.07.
  const float t = (m_timeSinceStart + FRAME_TIME - m_nextLogicFrameTime) / FRAME_TIME;
  m_renderUpdateInterpolation = std::clamp(t, 0.0f, 1.0f);
  // Last, so these systems read this frame's logic state and interpolation.
  for (std::size_t i = 0; i < m_updateSystems.size(); ++i) m_updateSystems[i]->OnUpdate(deltaTime);
}

}  // namespace vornel

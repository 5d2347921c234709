/*
 * Plays dialogue groups one at a time and arms the triggers that interrupt a wave with one.
 * WaveStart fills the trigger list; a trigger that reaches its count comes back through
 * OnTriggerReached, which starts BreakDialogue to pause the fight, wait in the queue, play the
 * group and resume. The routines hold the shared Link instead of the system and read its owner
 * again after a wait before using the system, because OnDestroy and the destructor set that owner
 * to null.
 */
#include "campaign/DramaSystem.h"

#include <algorithm>

#include "battle/BattleControllor.h"
#include "battle/BattleManager.h"
#include "battle/units/Role.h"
#include "battle/IDramaWorld.h"
#include "campaign/LevelEventSystem.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigManager.h"
#include "data/save/GameDataManager.h"
#include "engine/Log.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Behaviour.h"
#include "ui/core/UIManager.h"
#include "ui/screens/DramaUI.h"

namespace vornel {

namespace {

using LinkPtr = std::shared_ptr<DramaSystem::Link>;

// Holds a place in the dialogue queue for as long as the routine frame lives, so a routine
// that is stopped while waiting or playing never blocks the ones after it.
struct QueueTurn {
  // Must stay declared before ticket: members are initialised in declaration order, and ticket
  // takes its number through link.
  LinkPtr link;
  int ticket;
  QueueTurn(LinkPtr l) : link(std::move(l)), ticket(link->nextTicket++) {
    link->queue.push_back(ticket);
  }
  ~QueueTurn() {
    // Searches instead of popping the front, since a routine stopped while waiting leaves from the
    // middle: with 4, 5, 6 queued, stopping 5 leaves 4, 6.
    auto it = std::find(link->queue.begin(), link->queue.end(), ticket);
    if (it != link->queue.end()) link->queue.erase(it);
  }
  bool MyTurn() const { return !link->queue.empty() && link->queue.front() == ticket; }
};

void PauseFight(DramaSystem& drama, bool pause) {
  if (IDramaWorld* world = drama.World()) {
    world->PauseBattle(pause, true);
  } else {
    // A battle without a wave flow still stops its logic frames while a line is read.
    BattleManager::Instance().PauseBattle(pause);
  }
}

engine::Routine PlayDialogue(LinkPtr link, int groupId) {
  // Lives in the routine frame, so each way out of this routine, early returns included, frees the
  // place in the queue.
  QueueTurn turn(link);
  if (!turn.MyTurn()) co_await engine::Until([&turn] { return turn.MyTurn(); });
  // Read only after the wait, during which the system may have been destroyed.
  DramaSystem* drama = link->owner;
  if (drama == nullptr) co_return;
  DramaUI* ui = UIManager::Instance().OpenUI<DramaUI>();
  if (ui == nullptr) {
    engine::Log::Error("DramaSystem: dialogue group {} not played: no dialogue screen", groupId);
    co_return;
  }
  co_await DramaUI::DialogueCoro(engine::Handle<DramaUI>(ui), link, groupId);
}

engine::Routine BreakDialogue(LinkPtr link, int groupId, int* breaks) {
  DramaSystem* drama = link->owner;
  if (drama == nullptr) co_return;
  // The counter is a member of the drama system, so it is touched only after owner has been found
  // non-null, here and again after the dialogue.
  ++*breaks;
  PauseFight(*drama, true);
  co_await PlayDialogue(link, groupId);
  drama = link->owner;
  if (drama == nullptr) co_return;
  // Only the last interrupting group resumes the fight. If two fire together the count is 2; the
  // end of the first leaves 1 and the battle stays paused, and the end of the second reaches 0.
  if (--*breaks == 0) PauseFight(*drama, false);
}

// The arguments are taken by value so the routine frame owns them while it is suspended;
// references could outlive the caller's vectors.
engine::Routine RunFunc(LinkPtr link, int func, std::vector<int> values,
                        std::vector<std::string> strs, int line) {
  DramaSystem* drama = link->owner;
  if (drama == nullptr) co_return;
  IDramaWorld* world = drama->World();
  switch (static_cast<DialogueFunc>(func)) {
    case DialogueFunc::AddEnemy:
      if (world != nullptr) co_await world->AddEnemy();
      break;
    case DialogueFunc::AddBuff:
      if (values.empty()) {
        engine::Log::Error("DialogueCfg {}: AddBuff names no buff id", line);
      } else if (Role* player = world != nullptr ? world->PlayerRole() : nullptr) {
        player->AddBuff(values[0]);
      }
      break;
    case DialogueFunc::RebornInPause:
    case DialogueFunc::RebornOverPause: {
      if (auto* levels = drama->Container()->GetAspect<LevelEventSystem>()) {
        // The stored health and poise are cleared before AddPlayer, so the old values are gone by
        // the time the new role is placed.
        if (ChapterCacheData* run = levels->Data()) {
          run->hp = 0;
          run->poise = 0;
        }
      }
      if (world != nullptr) co_await world->AddPlayer();
      // The battle may have ended while the role was being added, so the owner is read again
      // before resuming.
      drama = link->owner;
      if (drama != nullptr && static_cast<DialogueFunc>(func) == DialogueFunc::RebornOverPause)
        PauseFight(*drama, false);
      break;
    }
    case DialogueFunc::OpenUI:
      if (strs.empty() || strs[0].empty())
        engine::Log::Error("DialogueCfg {}: OpenUI names no screen", line);
      else
        UIManager::Instance().OpenUI(strs[0]);
      break;
    case DialogueFunc::PauseBattle:
      // An empty value list, or a first value other than 1, resumes the battle.
      PauseFight(*drama, !values.empty() && values[0] == 1);
      break;
    case DialogueFunc::None:
    case DialogueFunc::GameWin:
    case DialogueFunc::GameLose:
    case DialogueFunc::ShowNpc:
    case DialogueFunc::KillEnemy:
    case DialogueFunc::KillPlayer:
      break;
    default:
      engine::Log::Error("DialogueCfg {}: unknown dialogue function {}", line, func);
      break;
  }
}

}  // namespace

DramaSystem::DramaSystem() : m_link(std::make_shared<Link>()) {
  m_link->owner = this;
}

DramaSystem::~DramaSystem() {
  // Covers a system destroyed without OnDestroy: routines still holding the link then see a null
  // owner.
  m_link->owner = nullptr;
}

LoadSteps DramaSystem::OnLoad() {
  co_yield nullptr;
  TakeWorld();
}

void DramaSystem::TakeWorld() {
  // The world system is found by name and used through its interface; the result is null when it
  // is absent or does not implement IDramaWorld.
  m_worldSystem = Container() != nullptr
                      ? dynamic_cast<IDramaWorld*>(Container()->FindAspect("WorldSystem"))
                      : nullptr;
}

void DramaSystem::OnStart() {
  if (m_worldSystem == nullptr) TakeWorld();
  if (auto loaded = GameDataManager::Instance().Load<DramaSaveData>()) {
    Data = std::move(*loaded);
  } else {
    Data = DramaSaveData();
    engine::Log::Info("新建剧情存档");
  }
}

void DramaSystem::OnDestroy() {
  // Triggers are disarmed first, so no battle message can start a new dialogue routine while the
  // running ones are being stopped.
  ClearList();
  m_retired.clear();
  for (engine::RoutineId id : m_routines) engine::RoutineScheduler::Stop(id);
  m_routines.clear();
  m_link->owner = nullptr;
  if (UIManager::HasInstance()) UIManager::Instance().CloseUI<DramaUI>();
}

bool DramaSystem::CheckDramaCount(const DialogueGroupCfg& group) const {
  // With Count 2 a group passes at 0 and 1 finished plays and is refused at 2; with Count 0 it
  // always passes.
  return group.Count <= 0 || PlayCount(group.ID) < group.Count;
}

bool DramaSystem::CheckDramaCount(int groupId) const {
  // The lookup gives a pointer, so this picks the pointer overload, which turns an unknown id into
  // false.
  return CheckDramaCount(ConfigManager::GetConfigByID<DialogueGroupCfg>(groupId));
}

void DramaSystem::SetDramaCount(int groupId, int count) {
  Data.SetDialogueCount(groupId, count);
}

bool DramaSystem::CheckDramaCount(const DialogueGroupCfg* group) const {
  return group != nullptr && CheckDramaCount(*group);
}

engine::Routine DramaSystem::PlayerDialogue(int groupId) {
  // Hands over to a free routine that holds the link. A member coroutine would keep a raw this
  // pointer across its waits.
  return PlayDialogue(m_link, groupId);
}

engine::Routine DramaSystem::BreakDialogueCoro(int groupId) {
  return BreakDialogue(m_link, groupId, &m_breaks);
}

engine::Routine DramaSystem::RunDialogueFunc(int func, std::vector<int> values,
                                             std::vector<std::string> strs, int line) {
  return RunFunc(m_link, func, std::move(values), std::move(strs), line);
}

void DramaSystem::WaveStart(const WaveCfg& wave) {
  ClearList();
  for (int id : wave.OtherD) {
    const DialogueGroupCfg* group = ConfigManager::GetConfigByID<DialogueGroupCfg>(id);
    if (group == nullptr) {
      engine::Log::Error("WaveCfg {}: OtherD names dialogue group {}, which does not exist",
                         wave.ID, id);
      continue;
    }
    if (!CheckDramaCount(*group)) continue;
    auto trigger = std::make_unique<DialogueWaveTrigger>(*this, *group);
    // Such a trigger is logged but still listed; Arm finds no message for it.
    if (trigger->eType == eDialogueWaveTrigger::None) engine::Log::Error("加入了一个无触发器的对话");
    if (group->Count > 0 && PlayCount(group->ID) >= group->Count)
      engine::Log::Info("已达到最大触发次数");
    trigger->Arm();
    Dialogues.push_back(std::move(trigger));
  }
}

void DramaSystem::WaveStart(const WaveCfg* wave) {
  if (wave == nullptr) {
    ClearList();
    return;
  }
  WaveStart(*wave);
}

void DramaSystem::ClearList() {
  for (auto& trigger : Dialogues) trigger->Disarm();
  Dialogues.clear();
  DropRetired();
}

void DramaSystem::DropRetired() {
  m_retired.clear();
}

void DramaSystem::ResetChapterDramas() {
  for (const DialogueGroupCfg& group : ConfigManager::GetConfigList<DialogueGroupCfg>()) {
    if (group.ChapterReset) Data.SetDialogueCount(group.ID, 0);
  }
}

void DramaSystem::AddPlayCount(int groupId) {
  Data.AddDialogueCount(groupId);
}

void DramaSystem::OnTriggerReached(DialogueWaveTrigger& trigger) {
  // Matched by address; a trigger no longer in the list is ignored.
  auto it = std::find_if(Dialogues.begin(), Dialogues.end(),
                         [&](const auto& t) { return t.get() == &trigger; });
  if (it == Dialogues.end()) return;
  const int groupId = trigger.Config->ID;
  // The trigger is still inside its own OnMessage here, so erasing it outright would destroy an
  // object whose method is running. Moving the pointer keeps the object at the same address until
  // the list next changes.
  m_retired.push_back(std::move(*it));
  Dialogues.erase(it);
  engine::Behaviour* host = RoutineHost();
  if (host == nullptr) {
    engine::Log::Error("DramaSystem: no routine host; dialogue group {} not played", groupId);
    return;
  }
  // Forget routines that have ended, so the list stays as short as what still runs.
  std::erase_if(m_routines, [](engine::RoutineId id) { return !engine::RoutineScheduler::IsRunning(id); });
  if (engine::RoutineId id = host->StartRoutine(BreakDialogueCoro(groupId))) m_routines.push_back(id);
}

engine::Behaviour* DramaSystem::RoutineHost() const {
  if (m_worldSystem != nullptr) {
    // A world that offers no host falls through to the battle controller as well.
    if (engine::Behaviour* host = m_worldSystem->RoutineHost()) return host;
  }
  return BattleManager::Instance().Controllor();
}

}  // namespace vornel

#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "campaign/DialogueEnums.h"
#include "battle/IWaveDrama.h"
#include "campaign/DialogueWaveTrigger.h"
#include "core/Aspect.h"
#include "core/IDestroy.h"
#include "core/ILoader.h"
#include "core/IStart.h"
#include "data/save/DramaSaveData.h"
#include "engine/routines/Routine.h"

namespace engine {
class Behaviour;
}

namespace vornel {

class DialogueGroupCfg;
class IDramaWorld;
class WaveCfg;

// The battle's scripted dialogue: keeps how often each group has played, arms the in-wave
// triggers of the current wave, plays groups on the dialogue screen and runs the functions of
// their lines. Only one group plays at a time: a group asked for while another plays waits
// for its turn, in the order asked.
class DramaSystem : public corvid::common::container::Aspect,
                    public corvid::common::structures::ILoader,
                    public corvid::common::structures::IStart,
                    public corvid::common::structures::IDestroy,
                    public IWaveDrama {
 public:
  static constexpr int LOAD_ORDER = 2;

  // What a routine that may outlive the battle holds: `owner` reads as null once the
  // system is destroyed. `queue` holds the tickets of the groups asked for, playing one first.
  struct Link {
    DramaSystem* owner = nullptr;
    std::deque<int> queue;
    int nextTicket = 1;
  };

  DramaSystem();
  ~DramaSystem() override;

  // Waits one rendered frame, then takes the world system.
  LoadSteps OnLoad() override;
  int LoadOrder() const override { return LOAD_ORDER; }
  // Loads the drama record, or starts a fresh one (saved once a count changes).
  void OnStart() override;
  // Disarms every trigger, stops the routines started here and closes the dialogue screen.
  void OnDestroy() override;

  // Whether the group may still play: unlimited (Count <= 0) or played fewer than Count
  // times. A null group never plays.
  bool CheckDramaCount(const DialogueGroupCfg& group) const;
  bool CheckDramaCount(const DialogueGroupCfg* group) const;
  // The same by group id; false for an unknown group.
  bool CheckDramaCount(int groupId) const override;
  // Sets the group's play count and saves the record.
  void SetDramaCount(int groupId, int count) override;

  // Opens the dialogue screen and plays group `groupId` there to its end (after any group
  // already playing or waiting). An unknown id logs an error and ends at once.
  engine::Routine PlayerDialogue(int groupId) override;
  // Pauses the battle, plays the group, and resumes the battle once no interrupting group is
  // left waiting.
  engine::Routine BreakDialogueCoro(int groupId);

  // Disarms the previous wave's triggers and arms the wave's OtherD groups that may play.
  void WaveStart(const WaveCfg& wave) override;
  void WaveStart(const WaveCfg* wave);
  // Disarms every armed trigger.
  void ClearList();
  // Sets the play count of every group with ChapterReset to 0 (saved); run at battle start.
  void ResetChapterDramas();

  // Runs a line's function with its arguments; ends when what it started is done.
  // `line` names the line in log messages.
  engine::Routine RunDialogueFunc(int func, std::vector<int> values, std::vector<std::string> strs,
                                  int line);
  // Counts a finished play of `groupId` and saves the record.
  void AddPlayCount(int groupId);
  int PlayCount(int groupId) const { return Data.GetDialogueTriggeredCount(groupId); }

  // Called by a trigger that reached its count: starts its group and retires the trigger.
  void OnTriggerReached(DialogueWaveTrigger& trigger);

  // The world system, once loaded; nullptr when the battle has none.
  IDramaWorld* World() const { return m_worldSystem; }
  const std::shared_ptr<Link>& GetLink() const { return m_link; }
  bool IsPlaying() const { return !m_link->queue.empty(); }

  DramaSaveData Data;
  std::vector<std::unique_ptr<DialogueWaveTrigger>> Dialogues;

 private:
  // The world's routine host, else the battle controller.
  engine::Behaviour* RoutineHost() const;
  void TakeWorld();
  void DropRetired();

  IDramaWorld* m_worldSystem = nullptr;
  std::shared_ptr<Link> m_link;
  // Triggers that fired during the current delivery; freed at the next change of the list.
  std::vector<std::unique_ptr<DialogueWaveTrigger>> m_retired;
  std::vector<engine::RoutineId> m_routines;
  int m_breaks = 0;  // interrupting groups started and not yet ended
};

}  // namespace vornel

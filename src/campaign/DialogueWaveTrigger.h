#pragma once

#include <map>
#include <string_view>

#include "campaign/DialogueEnums.h"
#include "core/MsgHandler.h"

namespace vornel {

class DialogueGroupCfg;
class DramaSystem;
class MsgData;

// One in-wave dialogue armed for the current wave: counts its battle event and, on reaching
// its target, hands the group to the drama system once.
class DialogueWaveTrigger {
 public:
  DialogueWaveTrigger(DramaSystem& owner, const DialogueGroupCfg& config);
  ~DialogueWaveTrigger();
  DialogueWaveTrigger(const DialogueWaveTrigger&) = delete;
  DialogueWaveTrigger& operator=(const DialogueWaveTrigger&) = delete;

  // The message each trigger type counts; None has none.
  static const std::map<eDialogueWaveTrigger, std::string_view>& Ts();

  // Subscribes to the message of eType (nothing for None or an unknown type).
  void Arm();
  // Unsubscribes; safe to call more than once.
  void Disarm();
  bool Armed() const { return m_armed; }

  int Count = 0;
  int TargetCount = 0;
  eDialogueWaveTrigger eType = eDialogueWaveTrigger::None;
  const DialogueGroupCfg* Config = nullptr;
  DramaSystem* Owner = nullptr;

 private:
  void OnMessage(MsgData& msg);
  MsgHandler Handler() { return MsgHandler(this, &DialogueWaveTrigger::OnMessage); }
  std::string_view m_key;
  bool m_armed = false;
};

}  // namespace vornel

#pragma once

#include "core/MsgHandler.h"
#include "engine/scene/Behaviour.h"

namespace vornel {

class MsgData;

// The small label that says how each block of the player's was timed ("perfect",
// "early 40 ms", "late 20 ms"), shown for a moment after the block when the player has the
// early/late label on, and always in practice, where a running tally of perfect, good
// (blocked, not perfect) and late blocks shows under it.
//   children: Label (Text), Tally (Text)
class BlockTimingLabel : public engine::Behaviour {
 public:
  static constexpr float ShowSeconds = 0.8f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // BATTLE_BLOCK_TIMING.
  void OnTiming(MsgData& msg);

  int Perfect() const { return m_perfect; }
  int Good() const { return m_good; }
  int Late() const { return m_late; }

 protected:
  void Update() override;

 private:
  MsgHandler Handler() { return MsgHandler(this, &BlockTimingLabel::OnTiming); }
  static bool Practice();
  void ShowTally();

  float m_left = 0.0f;
  int m_perfect = 0;
  int m_good = 0;
  int m_late = 0;
  bool m_listening = false;
};

}  // namespace vornel

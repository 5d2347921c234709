#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "app/sim/SimRecording.h"
#include "battle/BattleDigest.h"
#include "core/MsgHandler.h"
#include "engine/scene/Behaviour.h"

namespace vornel {

class MsgData;

// Records every run the player starts into a small replay file under the data folder's
// "replays" (the last 20 are kept): the player as they were (saves and preferences), the run's
// seed, the content version, the timing choices and whether the run was assisted, every
// rendered frame's time step and every touch and key with its frame, and the battle digest
// and outcome it ended with. `vornel --replay FILE` and `vornel-sim replay FILE` play it.
class RunRecorder : public engine::Behaviour {
 public:
  static constexpr int Kept = 20;
  static constexpr const char* Folder = "replays";

  void OnEnable() override;
  void OnDisable() override;
  // BATTLE_RUN_START: a run begins in this very frame.
  void OnRunStart(MsgData& msg);

  bool Recording() const { return m_recording.has_value(); }
  // The file the last finished run was written to; empty before.
  const std::filesystem::path& LastFile() const { return m_lastFile; }

  // Removes the oldest replay files of `folder` (by name, which starts with the date) until
  // `keep` are left.
  static void Prune(const std::filesystem::path& folder, int keep);

 protected:
  void Update() override;
  void LateUpdate() override;

 private:
  MsgHandler Handler() { return MsgHandler(this, &RunRecorder::OnRunStart); }
  void TakePlayer();
  void Capture();
  void Finish();

  std::optional<SimRecording> m_recording;
  BattleDigest m_digest;
  std::int64_t m_frame = 0;       // frames recorded so far
  std::int64_t m_startFrame = -1;  // the engine frame the run began in
  int m_lastLogicFrame = 0;
  bool m_listening = false;
  std::filesystem::path m_lastFile;
};

}  // namespace vornel

#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/SimResult.h"
#include "app/sim/PlayerProfile.h"
#include "app/sim/SimRecording.h"
#include "data/save/eChapterDif.h"

namespace engine {
class IFrameDrawer;
class IWindowBackend;
}  // namespace engine

namespace vornel {

struct BotProfile;
struct KeyStroke;
struct SimWorld;

// What one simulated run is: the chapter, difficulty, player and seed, and where the saves go
// (a fresh temporary folder when none is given).
struct SimSetup {
  int chapter = 1;
  eChapterDif dif = eChapterDif::Normal;
  std::string bot = "expert";
  std::uint32_t seed = 1;
  // The upgrades of a player who cleared the chapters before this one (chapter 0: fresh).
  PlayerProfile::Choice profile;
  std::optional<std::filesystem::path> dataDir;
  // Where a replay is watched: a window and its drawer (frames then take their own time);
  // none: headless, as fast as it goes. Not owned.
  engine::IWindowBackend* window = nullptr;
  engine::IFrameDrawer* drawer = nullptr;
};

// One run of the real game, booted headless with the seed on the shared random source, a set
// clock and a fixed frame time, a player prepared to start the chapter, and the chapter
// started through the chapter system. A bot plays it through the screens' controls, or a
// recording's touches are given again frame for frame. Every logic frame is folded into the
// battle digest.
class SimSession {
 public:
  // Exit codes of the commands.
  static constexpr int kOk = 0;
  static constexpr int kFailed = 1;
  static constexpr int kUsage = 2;
  // The most rendered frames a run may take (about 14 hours of game time).
  static constexpr std::int64_t kMaxFrames = 3'000'000;
  static constexpr float kFrameSeconds = 1.0f / 60.0f;
  // The weapon a player without one is given: the sword of a new player.
  static constexpr int kStartingWeapon = 100;

  // Plays the run; `replay` gives the touches instead of a bot. Fills `result` (and
  // `recording` with the run's touches) and returns kOk; otherwise a reason on `err` and
  // kUsage (a chapter or bot that does not exist) or kFailed.
  static int Play(const SimSetup& setup, const SimRecording* replay, SimResult& result,
                  SimRecording& recording, std::ostream& err);

  ~SimSession();
  SimSession(const SimSession&) = delete;
  SimSession& operator=(const SimSession&) = delete;

 private:
  SimSession(const SimSetup& setup, const SimRecording* replay, std::ostream& err);

  int Boot();
  bool PreparePlayer();
  int PlayFrames();
  // The bot's turn before a frame: a screen that waits for a tap, else the fight.
  void Act();
  bool Screens();
  std::optional<std::string> ScreenControl();
  void Fight();
  void Touch(std::string_view path, bool tap);
  void Observe();
  void Collect(SimResult& result) const;
  void LeaveResult();
  // A player's recording: their data folder's files into the run's folder.
  bool RestorePlayer();
  void GiveInput(double frameTime);

  SimSetup m_setup;
  const SimRecording* m_replay;
  std::ostream& m_err;
  std::unique_ptr<struct SimWorld> m_world;
  std::int64_t m_frame = 0;
  std::size_t m_nextTouch = 0;
  std::size_t m_nextKey = 0;
  float m_touchScale = 1.0f;  // recorded pixels onto this screen
  bool m_tapUp = false;  // the finger comes off the button it tapped
  std::string m_screen;  // the screen control the bot is looking at
  double m_screenAt = 0.0;
  int m_lastLogicFrame = 0;
  std::int64_t m_logicFrames = 0;
  int m_lastPlayerHp = -1;
  const void* m_lastPlayer = nullptr;
  int m_hitsTaken = 0;
  static constexpr int kControlsCheckFrames = 6;
  bool m_controlsShown = false;
  std::int64_t m_controlsCheckAt = 0;
  std::vector<int> m_waveDamage;
  long long m_profileGold = 0;
  int m_profileTraining = 0;
  int m_profilePieceLevels = 0;
  int m_profileGems = 0;  // thousandths of the fighter's health, by wave
  int m_restartsAtStart = 0;
};

}  // namespace vornel

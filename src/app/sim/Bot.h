#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "app/sim/BotProfile.h"

namespace vornel {

// What a player sees of the fight in one rendered frame.
struct FightView {
  double nowMs = 0.0;           // game time of the frame just drawn
  bool controlsShown = false;   // the two buttons are on screen and can be touched
  bool playerAlive = false;
  bool enemyShown = false;
  std::string enemyPose;        // the enemy's animation state
  std::uint32_t enemyPoseCount = 0;  // how many poses it has gone through (a new one differs)
  float enemyPoseDone = 0.0f;   // how far through the pose it is (0..1 and on)
  float enemyPoseSeconds = 0.0f;  // how long the whole pose lasts at its pace
};

// One thing the bot does with its finger this frame.
enum class FightIntent { None, PressBlock, ReleaseBlock, TapAttack };

// A simulated player of one profile fighting with the two buttons. It watches the enemy's
// pose: a wind-up that starts is seen, and after its reaction time the bot aims its block
// press so the hold is recognised in the middle of the perfect-block window; it lets go once
// the strike is over, and taps attack the rest of the time. Its randomness is its own, seeded
// from the run's seed, so the battle's random stream is never touched.
class Bot {
 public:
  // Time a block press must be held before it counts (the control screen's hold time).
  Bot(const BotProfile& profile, std::uint32_t seed, double holdMs);

  FightIntent Decide(const FightView& view, bool fingerDown);
  // A screen opened: ms of game time before the bot taps it.
  double ReadDelayMs();
  // One of `count` choices (a skill, an event's answer).
  int Pick(int count);
  const BotProfile& Profile() const { return m_profile; }

  static bool IsWindUp(std::string_view pose);
  static bool IsCharge(std::string_view pose);
  static bool IsStrike(std::string_view pose);
  // The guard-breaking wind-up, which no block stops.
  static bool IsUnblockable(std::string_view pose);

  // The middle of the perfect-block window, before the blow (ms).
  static constexpr double kAimBeforeBlowMs = 50.0;
  // A tap keeps the finger down for a frame: none is started closer than this to a press.
  static constexpr double kTapClearanceMs = 60.0;

 private:
  void SeePose(const FightView& view);
  double Normal(double mean, double sd);

  const BotProfile& m_profile;
  std::mt19937 m_random;
  double m_holdMs;
  std::uint32_t m_lastPoseCount = 0;
  bool m_holding = false;
  std::optional<double> m_pressAt;    // when to press block
  std::optional<double> m_releaseAt;  // when to let go
  bool m_threat = false;              // a blow is on its way or landing
  double m_nextAttackAt = 0.0;
};

}  // namespace vornel

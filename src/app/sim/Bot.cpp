#include "app/sim/Bot.h"

#include <algorithm>

namespace vornel {

Bot::Bot(const BotProfile& profile, std::uint32_t seed, double holdMs)
    // A different stream from the battle's, even with the same seed.
    : m_profile(profile), m_random(seed ^ 0x9e3779b9u), m_holdMs(holdMs) {}

bool Bot::IsWindUp(std::string_view pose) {
  return pose == "Attack" || pose == "Skill" || pose == "SkillBreak";
}

bool Bot::IsCharge(std::string_view pose) { return pose == "Charge"; }

bool Bot::IsUnblockable(std::string_view pose) { return pose == "SkillBreak"; }

bool Bot::IsStrike(std::string_view pose) {
  return pose == "AttackStrike" || pose == "SkillStrike" || pose == "SkillBreakStrike" ||
         pose == "ChargeStrike";
}

double Bot::Normal(double mean, double sd) {
  if (sd <= 0.0) return mean;
  std::normal_distribution<double> draw(mean, sd);
  return draw(m_random);
}

double Bot::ReadDelayMs() {
  if (m_profile.readMs <= 0) return 0.0;
  return std::max(0.0, Normal(m_profile.readMs, m_profile.readMs / 4.0));
}

int Bot::Pick(int count) {
  if (count <= 1) return 0;
  std::uniform_int_distribution<int> draw(0, count - 1);
  return draw(m_random);
}

// A new pose of the enemy is seen this frame.
void Bot::SeePose(const FightView& view) {
  // A guard-breaking wind-up cannot be blocked: a player who knows it keeps attacking.
  if (IsUnblockable(view.enemyPose)) return;
  const bool windUp = IsWindUp(view.enemyPose);
  const bool charge = IsCharge(view.enemyPose);
  if (!windUp && !charge) return;
  std::uniform_int_distribution<int> lapse(0, 999);
  if (lapse(m_random) < m_profile.lapsePermille) return;
  const double reaction = std::max(0.0, Normal(m_profile.reactionMs, m_profile.reactionSdMs));
  // The player has learned their own latency; only its spread moves the touch.
  const double latency = std::max(0.0, Normal(m_profile.latencyMs, m_profile.latencySdMs));
  const double earliest = view.nowMs + reaction + latency;
  double press = earliest;
  if (windUp) {
    const double left = std::max(0.0f, 1.0f - view.enemyPoseDone) * view.enemyPoseSeconds * 1000.0;
    const double aim = view.nowMs + left - kAimBeforeBlowMs - m_holdMs +
                       (latency - m_profile.latencyMs) + Normal(0.0, m_profile.timingSdMs);
    press = std::max(earliest, aim);
  }
  m_threat = true;
  m_releaseAt.reset();
  m_pressAt = press;
}

FightIntent Bot::Decide(const FightView& view, bool fingerDown) {
  if (!m_profile.fights) return FightIntent::None;
  if (!view.enemyShown || !view.playerAlive) {
    m_threat = false;
    m_pressAt.reset();
  } else if (view.enemyPoseCount != m_lastPoseCount) {
    m_lastPoseCount = view.enemyPoseCount;
    SeePose(view);
  }
  const bool dangerous = (IsWindUp(view.enemyPose) && !IsUnblockable(view.enemyPose)) ||
                         IsCharge(view.enemyPose) || IsStrike(view.enemyPose);
  // The strike is over: let go a reaction later.
  if (m_threat && !dangerous && !m_pressAt) {
    m_threat = false;
    const double reaction = std::max(0.0, Normal(m_profile.reactionMs, m_profile.reactionSdMs));
    m_releaseAt = view.nowMs + reaction * 0.5;
  }
  if (!view.controlsShown) return FightIntent::None;
  if (m_pressAt && view.nowMs >= *m_pressAt) {
    // A finger still on a button from before comes off first.
    if (fingerDown) return FightIntent::ReleaseBlock;
    m_pressAt.reset();
    m_holding = true;
    return FightIntent::PressBlock;
  }
  if (m_holding) {
    if (m_releaseAt && view.nowMs >= *m_releaseAt) {
      m_releaseAt.reset();
      m_holding = false;
      return FightIntent::ReleaseBlock;
    }
    return FightIntent::None;
  }
  // Attacks go on while the block press is still some frames away.
  if (m_threat && !(m_pressAt && *m_pressAt - view.nowMs > kTapClearanceMs)) {
    return FightIntent::None;
  }
  // No tap that would still be on the button when the block press is due.
  if (fingerDown) return FightIntent::None;
  if (view.nowMs >= m_nextAttackAt) {
    m_nextAttackAt = view.nowMs + Normal(m_profile.tapIntervalMs, m_profile.tapIntervalMs / 5.0);
    return FightIntent::TapAttack;
  }
  return FightIntent::None;
}

}  // namespace vornel

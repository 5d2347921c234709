/*
 * Shows the player how well a block was timed and, in practice battles, keeps a running tally.
 * While enabled it observes BATTLE_BLOCK_TIMING; OnTiming counts the result, refreshes the tally
 * and puts up the label, and Update counts m_left down until the label is hidden again.
 */
#include "presentation/BlockTimingLabel.h"

#include <string>

#include "app/CommonMethod.h"
#include "battle/BaseBattleLogic.h"
#include "battle/BattleManager.h"
#include "battle/actions/BlockTiming.h"
#include "battle/input/TimingSettings.h"
#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/text/TextManager.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Time.h"
#include "engine/ui/Text.h"

namespace vornel {

namespace {

// Null both when the child is missing and when it has no Text, so callers test once and a layout
// may leave either out.
engine::Text* TextOf(engine::GameObject& parent, std::string_view name) {
  engine::GameObject* child = parent.Find(name);
  return child != nullptr ? child->GetComponent<engine::Text>() : nullptr;
}

void Activate(engine::GameObject& parent, std::string_view name, bool on) {
  if (engine::GameObject* child = parent.Find(name)) child->SetActive(on);
}

constexpr int kPerfectText = 187018;
constexpr int kEarlyText = 187019;  // {0}: ms
constexpr int kLateText = 187020;   // {0}: ms
constexpr int kTallyText = 187021;  // {0} perfect, {1} good, {2} late

// The label in the player's language.
std::string Shown(const BlockTiming& timing) {
  // The number fills the {0} of the early and late texts: for ms 45, {0} becomes "45".
  const std::string ms = std::to_string(timing.ms);
  switch (timing.kind) {
    case BlockTiming::Kind::Perfect:
      return TextManager::GetText(kPerfectText);
    case BlockTiming::Kind::Early:
      return CommonMethod::Format(TextManager::GetText(kEarlyText), {ms});
    case BlockTiming::Kind::Late:
      return CommonMethod::Format(TextManager::GetText(kLateText), {ms});
  }
  // Reached only by a value outside the three kinds, which is possible because OnTiming casts the
  // kind from a plain integer.
  return timing.Label();
}

}  // namespace

bool BlockTimingLabel::Practice() {
  const BaseBattleLogic* logic = BattleManager::Instance().BattleLogic();
  return BattleManager::Instance().Controllor() != nullptr && logic != nullptr &&
         logic->IsPractice();
}

void BlockTimingLabel::Awake() {
  Activate(GetGameObject(), "Label", false);
  Activate(GetGameObject(), "Tally", false);
}

void BlockTimingLabel::OnEnable() {
  // A second enable must not register the observer twice, or each block would be counted double.
  if (m_listening) return;
  MsgManager::Instance().AddObserver(MsgDefine::BATTLE_BLOCK_TIMING, Handler());
  m_listening = true;
  // The counts start again at zero with each enabling, and the tally is redrawn at once so no old
  // numbers remain.
  m_perfect = m_good = m_late = 0;
  ShowTally();
}

void BlockTimingLabel::OnDisable() {
  if (!m_listening) return;
  MsgManager::Instance().RemoveObserver(MsgDefine::BATTLE_BLOCK_TIMING, Handler());
  m_listening = false;
}

void BlockTimingLabel::OnTiming(MsgData& msg) {
  // The message carries the kind in arg1 and the milliseconds in arg2.
  const BlockTiming timing{static_cast<BlockTiming::Kind>(msg.arg1), msg.arg2};
  switch (timing.kind) {
    case BlockTiming::Kind::Perfect:
      ++m_perfect;
      break;
    case BlockTiming::Kind::Early:
      // Early blocks are what the tally shows as good.
      ++m_good;
      break;
    case BlockTiming::Kind::Late:
      ++m_late;
      break;
  }
  ShowTally();
  // Counting and the tally come before this test, so they go on with feedback switched off; only
  // the label is withheld, and practice shows it regardless of the setting.
  if (!TimingSettings::Current().feedback && !Practice()) return;
  if (engine::Text* label = TextOf(GetGameObject(), "Label")) label->SetText(Shown(timing));
  Activate(GetGameObject(), "Label", true);
  // A new result restarts the full time, even if the previous label is still up.
  m_left = ShowSeconds;
}

void BlockTimingLabel::ShowTally() {
  const bool practice = Practice();
  // Outside practice the tally is hidden, though the counters keep rising underneath.
  Activate(GetGameObject(), "Tally", practice);
  if (!practice) return;
  if (engine::Text* tally = TextOf(GetGameObject(), "Tally")) {
    tally->SetText(CommonMethod::Format(TextManager::GetText(kTallyText),
                                        {std::to_string(m_perfect), std::to_string(m_good),
                                         std::to_string(m_late)}));
  }
}

void BlockTimingLabel::Update() {
  // Zero or less means the label is already hidden. With 0.010 left and a frame of 0.016, m_left
  // drops to -0.006, the label is hidden once, and later frames stop here.
  if (m_left <= 0.0f) return;
  // Real time: the label stays as long at every game speed.
  m_left -= engine::Time::UnscaledDeltaTime();
  if (m_left <= 0.0f) Activate(GetGameObject(), "Label", false);
}

}  // namespace vornel

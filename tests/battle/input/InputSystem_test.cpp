// Player input in the real game: the control screen's buttons through the UI driver, keys,
// and requests dated by when they happened.
#include "battle/input/InputSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/fixtures/CarefulPlayer.h"
#include "battle/fixtures/RunFixture.h"
#include "battle/skills/SkillCaster.h"
#include "battle/units/Unit.h"
#include "battle/units/UnitSystem.h"
#include "core/MsgDefine.h"
#include "engine/driver/UiDriver.h"
#include "engine/platform/Bindings.h"
#include "engine/services/Prefs.h"
#include "engine/platform/Input.h"
#include "engine/services/Time.h"

namespace vornel {
namespace {

using fixtures::RunFixture;

// A bystander unit of the battle: notes the player's casts as they start ("block", "attack")
// and end ("block end").
class CastLog : public Unit {
 public:
  // The log keeps a reference to the player, so it must go away before the run that owns that
  // role.
  explicit CastLog(const Role& player) : m_player(player) {}
  // Looks only at telegrams the player sent. A start counts as "block" when its config is the
  // player's BlockSkill; any other start, even one without a config, counts as "attack". It
  // returns false on each path, so the log only listens.
  bool HandleMessage(const corvid::AI::Telegram& telegram) override {
    if (telegram.sender != m_player.UID) return false;
    const auto* cfg = telegram.extraInfo.Get<const SkillCfg>();
    const bool block = cfg != nullptr && cfg->ID == m_player.Config()->BlockSkill;
    if (telegram.msg == MsgDefine::MSG_AI_SKILL_START) lines.push_back(block ? "block" : "attack");
    if (telegram.msg == MsgDefine::MSG_AI_SKILL_BLOCK_END) lines.push_back("block end");
    return false;
  }
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  std::vector<std::string> lines;

 private:
  const Role& m_player;
};

class InputSystemTest : public ::testing::Test {
 protected:
  // A fatal gtest assertion cannot be used in a constructor, so a failed start is kept in
  // `started` and each test asserts it first. The early return leaves `units` null and `log`
  // empty, which the destructor checks for.
  InputSystemTest() {
    started = run.StartRun(1);
    if (!started) return;
    units = BattleManager::Instance().GetSystem<UnitSystem>();
    log = std::make_unique<CastLog>(*run.World()->PlayerRole());
    units->RegisterEntity(log.get());
  }
  // The unit system was given a raw pointer, so the log is taken off its list before the
  // unique_ptr frees it.
  ~InputSystemTest() override {
    if (units != nullptr && log) units->ForgetEntity(log.get());
  }

  // Declared first, so destroyed last: `log` refers to a role of this run and `driver` is built on
  // its app.
  RunFixture run;
  bool started = false;
  UnitSystem* units = nullptr;
  std::unique_ptr<CastLog> log;
  engine::UiDriver driver{run.app};
};

// The same button is held for two lengths, so only the duration decides whether a block goes up.
// Four rendered frames are about 67 ms, enough for two logic frames of 30 ms to pass the casts on
// to the log.
TEST_F(InputSystemTest, AFiftyMsTapOnBlockRaisesNothingAndA150MsPressRaisesAndLowersIt) {
  ASSERT_TRUE(started);
  const std::string block = "BattleControllUI/Frame/Block";
  ASSERT_TRUE(driver.Hold(block, 50)) << driver.Error();
  driver.Frames(4);
  EXPECT_EQ(log->Count("block"), 0);
  ASSERT_TRUE(driver.Hold(block, 150)) << driver.Error();
  driver.Frames(4);
  EXPECT_EQ(log->Count("block"), 1);
  EXPECT_EQ(log->Count("block end"), 1);
  EXPECT_EQ(run.Input()->State, 0);
}

// AutoAttack is off for the first half, so the single attack in 2 s comes from the button alone
// and shows that holding does not repeat it. With it on, attacks go on with no button held.
TEST_F(InputSystemTest, HoldingAttackAttacksOnceThenAutoAttackGoesOnUntilABlock) {
  ASSERT_TRUE(started);
  PlayerManager::Instance().AutoAttack = false;
  ASSERT_TRUE(driver.Hold("BattleControllUI/Frame/Attack", 2000)) << driver.Error();
  EXPECT_EQ(log->Count("attack"), 1);
  PlayerManager::Instance().AutoAttack = true;
  log->lines.clear();
  driver.Frames(180);  // 3 s
  EXPECT_GE(log->Count("attack"), 2);
  // The block goes in against a living foe (the first may have fallen to the attacks).
  ASSERT_TRUE(driver.WaitUntil(
      [&] { return run.World()->EnemyRole() != nullptr && run.World()->EnemyRole()->IsAlive; },
      20000, "a foe"))
      << driver.Error();
  ASSERT_TRUE(driver.Hold("BattleControllUI/Frame/Block", 150)) << driver.Error();
  // Cleared only after the block has gone in, so attacks made while waiting for the foe are not
  // counted. AutoAttack is still on here, yet 3 s pass without an attack.
  log->lines.clear();
  driver.Frames(180);
  EXPECT_EQ(log->Count("attack"), 0);
}

// Sends the raw key events, reusing one event and changing its type and code. The 12 frames
// between down and up are 200 ms, longer than the 150 ms press that raises a block on the button.
TEST_F(InputSystemTest, KeysPlayLikeTheButtons) {
  ASSERT_TRUE(started);
  PlayerManager::Instance().AutoAttack = false;
  engine::InputEvent key;
  key.keyCode = InputSystem::BlockKeys[0];
  key.type = engine::InputEvent::Type::KeyDown;
  run.app.Inject(key);
  driver.Frames(12);  // 0.2 s held
  key.type = engine::InputEvent::Type::KeyUp;
  run.app.Inject(key);
  driver.Frames(4);
  EXPECT_EQ(log->Count("block"), 1);
  EXPECT_EQ(log->Count("block end"), 1);
  key.keyCode = InputSystem::AttackKeys[0];
  key.type = engine::InputEvent::Type::KeyDown;
  run.app.Inject(key);
  driver.Frames(4);
  // No KeyUp has been sent for the attack key, so the attack comes from the press and not from the
  // release.
  EXPECT_EQ(log->Count("attack"), 1);
}

TEST_F(InputSystemTest, ARemappedKeyAttacksAndTheKeyItReplacedNoLongerDoes) {
  ASSERT_TRUE(started);
  PlayerManager::Instance().AutoAttack = false;
  ASSERT_TRUE(engine::Bindings::SetKey(InputSystem::AttackAction, 0, 'l'));
  // The new binding is in the preferences as soon as SetKey returns; slot 0 is stored as Key1.
  EXPECT_EQ(engine::Prefs::GetInt("Bind.Attack.Key1"), 'l');
  ASSERT_TRUE(driver.PressKeyCode('j')) << driver.Error();
  driver.Frames(4);
  EXPECT_EQ(log->Count("attack"), 0);
  ASSERT_TRUE(driver.PressKeyCode('l')) << driver.Error();
  driver.Frames(4);
  EXPECT_EQ(log->Count("attack"), 1);
  // State is 1 after an attack, where the tap-and-press test finds 0 once the block is lowered.
  EXPECT_EQ(run.Input()->State, 1);

  // Block taken over by the old attack key: held, it raises the block.
  ASSERT_TRUE(engine::Bindings::SetKey(InputSystem::BlockAction, 0, 'l'));
  log->lines.clear();
  ASSERT_TRUE(driver.PressKeyCode('l', 200)) << driver.Error();
  driver.Frames(4);
  // Giving 'l' to the block took it away from the attack: one key does not drive both actions.
  EXPECT_EQ(log->Count("attack"), 0);
  EXPECT_EQ(log->Count("block"), 1);
  EXPECT_EQ(log->Count("block end"), 1);
}

TEST_F(InputSystemTest, PadButtonsAttackAndBlockAsTheirKeysDo) {
  ASSERT_TRUE(started);
  PlayerManager::Instance().AutoAttack = false;
  ASSERT_TRUE(driver.PressPad(engine::PadButton::X)) << driver.Error();
  driver.Frames(4);
  EXPECT_EQ(log->Count("attack"), 1);
  ASSERT_TRUE(driver.PressPad(engine::PadButton::Y, 50)) << driver.Error();  // a tap: no block
  driver.Frames(4);
  EXPECT_EQ(log->Count("block"), 0);
  ASSERT_TRUE(driver.PressPad(engine::PadButton::LeftShoulder, 200)) << driver.Error();
  driver.Frames(4);
  EXPECT_EQ(log->Count("block"), 1);
  EXPECT_EQ(log->Count("block end"), 1);
  // A key and a button held together: the block falls with the last one let go.
  log->lines.clear();
  // Both presses go in before the next frame, so the two holds overlap. Letting go of the pad
  // button must not lower the block while the key is down, and the whole overlap counts as one
  // block.
  run.app.Inject(engine::InputEvent::PadPress(engine::PadButton::Y, true));
  run.app.Inject(engine::InputEvent::KeyCodePress(InputSystem::BlockKeys[0], true));
  driver.Frames(12);
  run.app.Inject(engine::InputEvent::PadPress(engine::PadButton::Y, false));
  driver.Frames(4);
  EXPECT_EQ(log->Count("block end"), 0);
  run.app.Inject(engine::InputEvent::KeyCodePress(InputSystem::BlockKeys[0], false));
  driver.Frames(4);
  EXPECT_EQ(log->Count("block"), 1);
  EXPECT_EQ(log->Count("block end"), 1);
}

// Escape opens the settings panel and pad button B closes it, so both act as "back". Input is
// locked exactly while the panel is seen open, and 20 frames (a third of a second) leave time for
// each change.
TEST_F(InputSystemTest, BackPausesTheFightAndBackAgainResumesIt) {
  ASSERT_TRUE(started);
  ASSERT_TRUE(driver.PressKey(engine::Key::Escape)) << driver.Error();
  driver.Frames(20);
  EXPECT_TRUE(UIManager::Instance().CheckUI("BattleSettingUI"));
  EXPECT_TRUE(run.Input()->Lock);
  ASSERT_TRUE(driver.PressPad(engine::PadButton::B)) << driver.Error();
  driver.Frames(20);
  EXPECT_FALSE(UIManager::Instance().CheckUI("BattleSettingUI"));
  EXPECT_FALSE(run.Input()->Lock);
}

TEST_F(InputSystemTest, ABlockCountsFromTheLogicFrameOfItsTimeNotTheFrameThatHandlesIt) {
  ASSERT_TRUE(started);
  InputSystem& input = *run.Input();
  Role& player = *run.World()->PlayerRole();
  // How long the player's current block has been active, or -1 when the current cast is something
  // else. The waits below use the sign to tell a raised block from none.
  const auto blockHeld = [&] {
    const SkillCastData& cast = player.Caster()->Current();
    return cast.skillID == player.Config()->BlockSkill ? cast.activeTime() : -1;
  };
  // Handled at once: the block belongs to the next logic frame and has lived through it.
  input.OnLongTouchBlock();
  run.StepUntil([&] { return blockHeld() >= 0; }, 10);
  EXPECT_EQ(blockHeld(), 30);
  // The first hold has to end before the second request, or the wait for a raised block would be
  // met by the old one.
  input.OnLongTouchEnd();
  run.StepUntil([&] { return blockHeld() < 0; }, 10);

  // Handled four logic frames late: it counts as held since the frame of its moment.
  const double moment = engine::Time::UnscaledTime();
  const int frame = BattleManager::Instance().LogicFrameCount();
  // A moment between two logic frames belongs to the next one, hence the + 1.
  ASSERT_EQ(input.FrameAt(moment), frame + 1);
  run.StepUntil([&] { return BattleManager::Instance().LogicFrameCount() == frame + 4; }, 20);
  input.OnLongTouchBlock(moment);
  run.StepUntil([&] { return blockHeld() >= 0; }, 10);
  // With `frame` at 10, the moment belongs to frame 11 but is handled after frame 14. The block
  // shows up in frame 15 and counts frames 11 to 15: 5 x 30 = 150 ms, not the 30 ms of a fresh
  // one.
  EXPECT_EQ(blockHeld(), 30 + 4 * 30);
}

}  // namespace
}  // namespace vornel

#pragma once

#include "core/Aspect.h"
#include "core/IStart.h"
#include "core/IUpdate.h"
#include "core/IUpdateLogic.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vornel {

class SkillSystem;
class WorldSystem;

// Turns the player's touches (and keys) into attack and block requests for the player's
// role, and repeats the attack while auto-attack is on and no block was asked for since.
//
// Every request carries the moment it happened (seconds on the clock of
// engine::Time::UnscaledTime) and belongs to the logic frame that was next at that moment.
// Requests are applied at the start of a logic frame, before the fighters move; one handled
// after its frame has already run counts as raised since then (a block is credited with the
// logic time it missed), so the perfect-block window does not shrink when frames are slow.
class InputSystem : public corvid::common::container::Aspect,
                    public corvid::common::structures::IStart,
                    public corvid::common::structures::IUpdate,
                    public corvid::common::structures::IUpdateLogic {
 public:
  static constexpr float AutoAttackInterval = 0.1f;  // seconds
  static constexpr int LOGIC_ORDER = 1;              // before the units
  // A held key raises the block after this long, as a held block button does.
  static constexpr float KeyHoldTime = 0.1f;  // seconds
  // The player's bindings (engine::Bindings) of the two battle actions, and their defaults:
  // attack J or Z, pad X or RB; block (hold) K or X, pad Y or LB.
  static constexpr std::string_view AttackAction = "Attack";
  static constexpr std::string_view BlockAction = "Block";
  static constexpr std::array<std::int32_t, 2> AttackKeys = {'j', 'z'};
  static constexpr std::array<std::int32_t, 2> BlockKeys = {'k', 'x'};
  // Defines both actions with their defaults (and reads the player's changes); idempotent.
  static void DefineBindings();

  // Finds the world and skill systems.
  void OnStart() override;
  // Rendered frame (seconds): notes which logic frames have run, reads the keys, then
  // auto-attack.
  void OnUpdate(float deltaTime) override;
  // Applies the requests of this logic frame (and any that arrived late); ms.
  void OnUpdateLogic(int deltaTime) override;
  void OnLateUpdateLogic() override {}
  int LogicOrder() const override { return LOGIC_ORDER; }

  // While locked every input is ignored (and requests not yet applied are dropped); it
  // follows the battle's pause.
  void Pause(bool on);

  // The basic attack against the current enemy (accepted only while the player's role is
  // idle); arms auto-attack either way. Nothing when locked or without a living enemy.
  // `time`: when it happened; none: now.
  void OnClickAttack(std::optional<double> time);
  void OnClickAttack() { OnClickAttack(std::nullopt); }
  // Raises the block (held until OnLongTouchEnd); stops auto-attack. Nothing when locked or
  // with the player's role dead. `time`: when the hold was recognised.
  void OnLongTouchBlock(std::optional<double> time);
  void OnLongTouchBlock() { OnLongTouchBlock(std::nullopt); }
  // Lowers a raised block or drops a queued one.
  void OnLongTouchEnd(std::optional<double> time);
  void OnLongTouchEnd() { OnLongTouchEnd(std::nullopt); }
  void OnClickBlock() {}
  void OnLongTouchAttack() {}

  // The logic frame a request made at `time` belongs to: the one that was next then.
  int FrameAt(std::optional<double> time) const;
  std::size_t PendingRequests() const { return m_requests.size(); }

  bool Lock = false;
  float cache = 0.0f;  // seconds to the next auto-attack
  int State = 0;       // 1 after an attack request, 0 after a block request

 private:
  enum class Kind : std::uint8_t { Attack, Block, BlockEnd };
  struct Request {
    Kind kind;
    int frame;
  };
  struct FrameStamp {
    double time = 0.0;    // the rendered frame's time
    int logicFrames = 0;  // logic frames run by then
  };
  static constexpr std::size_t HistorySize = 64;

  void Queue(Kind kind, std::optional<double> time);
  void Attack();
  void Block(int creditMs);
  void BlockEnd();
  void ReadKeys();
  int LogicFrames() const;

  WorldSystem* m_worldSys = nullptr;
  SkillSystem* m_skillSys = nullptr;
  std::vector<Request> m_requests;
  std::array<FrameStamp, HistorySize> m_history{};
  std::size_t m_historyNext = 0;
  std::size_t m_historyCount = 0;
  int m_blockKeysHeld = 0;  // block keys and buttons held down now
  bool m_blockKeyDown = false;
  bool m_blockKeyRaised = false;
  double m_blockKeyTime = 0.0;
};

}  // namespace vornel

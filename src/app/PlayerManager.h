#pragma once

#include <memory>
#include <string_view>

#include "app/MulticastMsgHandler.h"
#include "core/Container.h"
#include "core/Manager.h"
#include "engine/services/Clock.h"

namespace vornel {

class SaveDataSystem;

// Owns the player container, the long-lived world of progression systems, saves the player
// record when dirty and runs the once-per-second daily-reset check.
class PlayerManager : public Manager<PlayerManager> {
  friend class Singleton<PlayerManager>;

 public:
  static constexpr std::string_view ShakeCamPath = "IsShakeCam";
  static constexpr std::string_view AutoAttackPath = "IsAutoAttack";

  ~PlayerManager() override;

  // Builds the container with its 11 aspects, starts them (each loads its record), takes the
  // local time as CurrentTime and reads the two option flags. Called again, it first tears the
  // old container down and empties DailyResetAction.
  void InitializeManager(engine::Behaviour* host) override;

  // Once per rendered frame: saves the player record if dirty; after each second of frame time
  // checks whether the date changed since the last daily reset (see DailyCheck).
  void OnUpdate();

  // When the date of CurrentTime is later than the wallet's last daily reset: logs "今日变更",
  // invokes DailyResetAction and stores CurrentTime as the last reset. CurrentTime is the
  // launch time, so this fires at most once per launch.
  void DailyCheck();

  template <typename T>
  T* GetAspect() const {
    return m_container ? m_container->GetAspect<T>() : nullptr;
  }
  corvid::common::container::Container* Container() const { return m_container.get(); }
  vornel::SaveDataSystem* SaveDataSystem() const { return m_saveDataSystem; }

  // Option flags; each key stores the inverse (1 = off), so a missing key means on.
  bool ShakeCam = true;
  bool AutoAttack = true;
  void SetShakeCam(bool on);
  void SetAutoAttack(bool on);

  // Local date and time when the container was set up; not refreshed afterwards.
  engine::DateTime CurrentTime;
  // Raised by DailyCheck; systems subscribe in their OnStart.
  MulticastMsgHandler DailyResetAction;

 private:
  PlayerManager() = default;

  std::unique_ptr<corvid::common::container::Container> m_container;
  vornel::SaveDataSystem* m_saveDataSystem = nullptr;
  float count = 0.0f;
};

}  // namespace vornel

#pragma once

#include "core/Aspect.h"
#include "core/IDestroy.h"
#include "core/IStart.h"
#include "core/MsgData.h"

#include <string_view>

namespace vornel {

// Shakes the player's game pad when the player takes a hit (a long heavy rumble) and on a
// perfect block (a short sharp one), unless the player switched rumble off. Listens from
// OnStart to OnDestroy.
class RumbleSystem : public corvid::common::container::Aspect,
                     public corvid::common::structures::IStart,
                     public corvid::common::structures::IDestroy {
 public:
  // The preference: 0 or absent = rumble on, 1 = off (as the other switches keep theirs).
  static constexpr std::string_view RumbleOffPath = "IsRumbleOff";
  static constexpr int HitMs = 220;
  static constexpr int PerfectBlockMs = 90;

  static bool Enabled();
  static void SetEnabled(bool on);

  void OnStart() override;
  void OnDestroy() override;
  ~RumbleSystem() override;

  void OnHitTaken(MsgData& msg);
  void OnPerfectBlock(MsgData& msg);

 private:
  void Observe(bool on);
  bool m_observing = false;
};

}  // namespace vornel

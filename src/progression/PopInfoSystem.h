#pragma once

#include <vector>

#include "core/Aspect.h"
#include "core/IDestroy.h"
#include "core/IStart.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "progression/PopInfoData.h"

namespace vornel {

class MsgData;

// Collects the "what was gained" lines announced with INFO_SEND_POPINFO, in arrival order,
// and has the pop-up screen show them: one display at a time, which picks up lines that
// arrive while it runs.
class PopInfoSystem : public corvid::common::container::Aspect,
                      public corvid::common::structures::IStart,
                      public corvid::common::structures::IDestroy {
 public:
  // Starts with an empty list and observes INFO_SEND_POPINFO.
  void OnStart() override;
  // Stops observing.
  void OnDestroy() override;

  static constexpr const char* PopInfoUIName = "PopInfoUI";

  // A new line: msg1, then arg1 in green when it is not 0; msg2 as the icon when the atlas
  // service knows that picture. Opens the pop-up screen and starts its display unless one is
  // running.
  void Active(MsgData& msg);

  // The pending lines, taken out of the list (for the screen).
  std::vector<PopInfoData> TakePending();
  bool HasPending() const { return !List.empty(); }
  // The display finished (the screen closes itself).
  void OnDisplayEnded();
  // Whether a display is running on a live screen.
  bool IsDisplaying() const;

  std::vector<PopInfoData> List;
  engine::RoutineId Coro;

 private:
  engine::Handle<engine::Behaviour> m_screen;
};

}  // namespace vornel

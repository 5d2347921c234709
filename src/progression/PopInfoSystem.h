#pragma once

#include <vector>

#include "core/Aspect.h"
#include "core/IDestroy.h"
#include "core/IStart.h"
#include "progression/PopInfoData.h"

namespace vornel {

class MsgData;

// Collects the "what was gained" lines announced with INFO_SEND_POPINFO, in arrival order.
// The pop-up screen that shows and drains them comes with the screens; until then the lines
// wait in `List`.
class PopInfoSystem : public corvid::common::container::Aspect,
                      public corvid::common::structures::IStart,
                      public corvid::common::structures::IDestroy {
 public:
  // Starts with an empty list and observes INFO_SEND_POPINFO.
  void OnStart() override;
  // Stops observing.
  void OnDestroy() override;

  // A new line: msg1, then arg1 in green when it is not 0; msg2 as the icon when the atlas
  // service knows that picture.
  void Active(MsgData& msg);

  std::vector<PopInfoData> List;
};

}  // namespace vornel

/*
 * Starts a container's aspects by giving WalkAspects a callback that calls OnStart on each IStart
 * it visits.
 */
#include "core/StartExtensions.h"

#include "core/IStart.h"
#include "core/LifecycleWalk.h"

namespace corvid::common::structures {

void StartExtensions::OnStart(container::IContainer& container) {
  detail::WalkAspects<IStart>(container, "StartExtensions.OnStart",
                              [](IStart& aspect) { aspect.OnStart(); });
}

}  // namespace corvid::common::structures

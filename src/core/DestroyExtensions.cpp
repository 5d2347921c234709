/*
 * Runs the teardown hook of a container's aspects by handing the shared lifecycle walk a callback
 * typed to IDestroy.
 */
#include "core/DestroyExtensions.h"

#include "core/IDestroy.h"
#include "core/LifecycleWalk.h"

namespace corvid::common::structures {

void DestroyExtensions::OnDestroy(container::IContainer& container) {
  detail::WalkAspects<IDestroy>(container, "DestroyExtensions.OnDestroy",
                                [](IDestroy& aspect) { aspect.OnDestroy(); });
}

}  // namespace corvid::common::structures

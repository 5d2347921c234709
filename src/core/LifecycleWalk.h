#pragma once

// Internal to StartExtensions.cpp and DestroyExtensions.cpp.

#include "core/IContainer.h"

#include <stdexcept>
#include <string>

namespace corvid::common::structures::detail {

// Calls `call(aspect)` on every aspect of `container` implementing Interface, in insertion
// order. Exceptions propagate; a change of the container during the walk throws logic_error.
template <typename Interface, typename Call>
void WalkAspects(container::IContainer& container, const char* walkName, Call call) {
  const unsigned long revision = container.Revision();
  for (std::size_t i = 0; i < container.Aspects().size(); ++i) {
    if (auto* target = dynamic_cast<Interface*>(container.Aspects()[i])) {
      call(*target);
      if (container.Revision() != revision) {
        throw std::logic_error(std::string(walkName) +
                               ": the container was changed during the walk");
      }
    }
  }
}

}  // namespace corvid::common::structures::detail

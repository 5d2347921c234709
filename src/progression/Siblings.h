#pragma once

#include "core/Aspect.h"
#include "core/IContainer.h"

namespace vornel {

// The aspect of type T in the same container as `self`, or null (an aspect used outside a
// container, or a container without T).
template <typename T>
T* SiblingOf(const corvid::common::container::Aspect& self) {
  corvid::common::container::IContainer* container = self.Container();
  return container != nullptr ? container->GetAspect<T>() : nullptr;
}

}  // namespace vornel

#pragma once

namespace corvid::common::container {

class IContainer;

// A system held by a container. An aspect knows the container that holds it.
// The property `Container` is read with `Container()` and written with `SetContainer()`; the
// container sets it when the aspect is added.
class IAspect {
 public:
  virtual ~IAspect() = default;
  virtual IContainer* Container() const = 0;
  virtual void SetContainer(IContainer* container) = 0;
};

}  // namespace corvid::common::container

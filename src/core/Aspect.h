#pragma once

#include "core/IAspect.h"

namespace corvid::common::container {

// The base of every system. Its only state is the back-reference to the
// container that holds it (not owned; none until the aspect is added). Systems find their
// siblings through it, in `OnStart` or later: `Container()->GetAspect<UnitSystem>()`.
class Aspect : public IAspect {
 public:
  Aspect() = default;
  Aspect(const Aspect&) = delete;
  Aspect& operator=(const Aspect&) = delete;
  ~Aspect() override = default;

  IContainer* Container() const override { return m_container; }
  void SetContainer(IContainer* container) override { m_container = container; }

 private:
  IContainer* m_container = nullptr;
};

}  // namespace corvid::common::container

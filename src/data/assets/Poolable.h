#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace vornel {

// Marks an instance as belonging to a PoolManager pool.
class Poolable : public engine::Component {
 public:
  std::string key;
  // True while the instance waits in its pool.
  bool isPooled = false;
};

}  // namespace vornel

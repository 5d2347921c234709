#pragma once

#include "engine/scene/Behaviour.h"

namespace vornel {

// One recycled cell of an InfiniteView: the data index it shows now, or -1 while spare.
class InfiniteItem : public engine::Behaviour {
 public:
  int Index() const { return m_index; }
  void SetIndex(int index) { m_index = index; }

 private:
  int m_index = -1;
};

}  // namespace vornel

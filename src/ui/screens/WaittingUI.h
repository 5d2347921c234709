#pragma once

#include <functional>

#include "ui/core/BoundUI.h"

namespace vornel {

// "Please wait" over everything; after its lifetime it runs its timeout action and closes.
class WaittingUI : public BoundUI {
 public:
  // `lifeTime` in seconds of frame time.
  void Setup(float lifeTime, std::function<void()> timeoutAction);

 protected:
  void Update() override;

 private:
  float m_left = 0.0f;
  bool m_armed = false;
  std::function<void()> m_timeout;
};

}  // namespace vornel

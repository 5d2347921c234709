#include "platform/AdsManager.h"

namespace vornel {

void AdsManager::OnUpdate(float deltaTime) {
  (void)deltaTime;
}

}  // namespace vornel

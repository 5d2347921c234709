#include "progression/ShopSystem.h"

namespace vornel {

void ShopSystem::OnStart() {}

}  // namespace vornel

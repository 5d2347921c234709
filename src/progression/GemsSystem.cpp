#include "progression/GemsSystem.h"

#include "progression/LoadRecord.h"

namespace vornel {

void GemsSystem::OnStart() {
  bool created = false;
  data = LoadRecord<GemsSaveData>(created);
}

}  // namespace vornel

#include "progression/MissionSystem.h"

#include "progression/LoadRecord.h"

namespace vornel {

void MissionSystem::OnStart() {
  bool created = false;
  data = LoadRecord<MissionSaveData>(created);
}

}  // namespace vornel

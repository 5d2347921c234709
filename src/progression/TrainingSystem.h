#pragma once

#include "core/Aspect.h"
#include "core/IStart.h"
#include "data/save/TrainingSaveData.h"

#include <map>

namespace vornel {

// Training levels per training line.
class TrainingSystem : public corvid::common::container::Aspect,
                       public corvid::common::structures::IStart {
 public:
  // Loads TrainingSaveData; a new player starts every TraningGroupCfg line at level 1, saved
  // at once. An existing record is used unchanged.
  void OnStart() override;

  // Level reached on a line; 1 for a line missing from the record.
  int GetTrainingLevel(int group) const;
  // Group id -> level of every stored group whose TraningCfg row (group x 100 + level) exists.
  std::map<int, int> GetTrainingPropertys() const;
  // The property value a group grants at its stored level; 0 without a level or a row.
  int GetProperty(int group) const;

  TrainingSaveData data;
};

}  // namespace vornel

#pragma once

#include <map>

#include "core/Aspect.h"
#include "core/IStart.h"
#include "data/save/TrainingSaveData.h"

namespace vornel {

class TraningCfg;

// Training levels per training group, bought with gold. A group's id is the property it raises;
// three groups also cap equipment upgrades (weapons 20, armour pieces 21, jewellery 22).
class TrainingSystem : public corvid::common::container::Aspect,
                       public corvid::common::structures::IStart {
 public:
  static constexpr int MaxLevel = 40;
  static constexpr int UI_SucTrainingUP = 180012;

  // Loads TrainingSaveData; a new player starts every TraningGroupCfg group at level 1, saved
  // at once. An existing record is used unchanged.
  void OnStart() override;

  // Level reached on a group; 1 for a group missing from the record.
  int GetTrainingLevel(int id) const;
  // level < 40.
  bool TrainingMaxLevelCheck(int id) const;
  // The group is less than 64 levels above the lowest TraningGroupCfg group.
  bool TrainingCanLevelUp(int id) const;
  // The wallet holds the Price of the group's current row (false without that row).
  bool TrainingUpGoldCheck(int id) const;
  // Buys one level: silent at the cap; WARRNING_TRAINING_CURVE (arg1 63) or NOT_ENOUGH_GOLD
  // when refused. Then the pop notice, CALLBACK_FRESH_TRAINING_LIST, FRESH_REDPOINT_TRAINING,
  // and the record saved.
  void TrainingUp(int id);
  // A piece of slot `etype` at `level` may be upgraded: level < its group's level. False for a
  // slot without a group.
  bool EquipmentCanUp(int etype, int level) const;
  // Group -> level, for every stored group whose row group x 100 + level exists.
  std::map<int, int> GetTrainingPropertys() const;
  // Value of the group's current row when the group has a stored level, else 0.
  int GetProperty(int id) const;
  // The lobby red dot: some group may level up, is below the cap and is affordable.
  bool HasRedPoint() const;

  // The row of a group at its current level, or null.
  const TraningCfg* CurrentRow(int id) const;
  // The gating group of a slot, or 0 for none.
  static int GroupOfSlot(int etype);

  TrainingSaveData data;
};

}  // namespace vornel

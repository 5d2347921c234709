#pragma once

#include "core/Aspect.h"
#include "core/IStart.h"
#include "data/save/CharacterSaveData.h"

namespace vornel {

// The playable characters owned and the one in use.
class CharacterSystem : public corvid::common::container::Aspect,
                        public corvid::common::structures::IStart {
 public:
  static constexpr int kFirstCharacterId = 1;

  // Loads CharacterSaveData; a new player gets character 1, in use, saved at once.
  void OnStart() override;

  int CurrentCharacterId() const { return data.CurrentCharacterId; }
  bool HasCharacter(int id) const;

  CharacterSaveData data;
};

}  // namespace vornel

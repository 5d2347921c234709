#pragma once

#include "core/Aspect.h"
#include "core/IStart.h"
#include "data/save/CharacterSaveData.h"

namespace vornel {

// The playable characters owned and the one in use; the battle builds the player's role from
// the one in use.
class CharacterSystem : public corvid::common::container::Aspect,
                        public corvid::common::structures::IStart {
 public:
  static constexpr int kFirstCharacterId = 1;

  // Loads CharacterSaveData; a new player gets character 1, in use, saved at once.
  void OnStart() override;

  int CurrentCharacterId() const { return data.CurrentCharacterId; }
  bool HasCharacter(int id) const;
  // Owns `id` from now on; logs the owned list, sends CALLBACK_FRESH_ROLE_MODEL, saves.
  void CharacterUnlock(int id);
  // Uses `id` when owned, else sends WARRNING_ROLE_LOCKED and keeps the current one. Either way
  // sends CALLBACK_FRESH_ROLE_MODEL, logs and saves.
  void CharacterSet(int id);

  CharacterSaveData data;

 private:
  std::string OwnedList() const;
};

}  // namespace vornel

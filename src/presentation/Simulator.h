#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace vornel {

// Runs a battle scene straight from the scene, for trying content: starts the services a
// battle needs with itself as host (colour assist, resources, screens, pools, audio, texts,
// save data, scene loading, in the boot order, without platform, ads and player data), then
// switches on its `battle` object.
class Simulator : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> battle;

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 protected:
  void Awake() override;

 private:
  std::string m_pendingBattle;
};

}  // namespace vornel

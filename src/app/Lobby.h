#pragma once

#include <string_view>

#include "engine/scene/Behaviour.h"

namespace vornel {

// Carried by the lobby scene: opens the lobby screen when the scene comes up.
class Lobby : public engine::Behaviour {
 public:
  static constexpr std::string_view LobbyScreen = "LobbyUI";

  // Makes "Lobby" nameable in scene and prefab files.
  static void RegisterComponent();

 protected:
  void Awake() override;
};

}  // namespace vornel

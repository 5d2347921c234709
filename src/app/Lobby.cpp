/*
 * Lets scene files carry a component by name whose only work is to open the lobby screen on
 * waking.
 */
#include "app/Lobby.h"

#include <memory>

#include "engine/scene/ComponentRegistry.h"
#include "ui/core/UIManager.h"

namespace vornel {

void Lobby::RegisterComponent() {
  // Makes repeated registration harmless.
  if (engine::ComponentRegistry::Has("Lobby")) return;
  engine::ComponentRegistry::Register(
      "Lobby", [] { return std::unique_ptr<engine::Component>(new Lobby()); });
}

void Lobby::Awake() {
  UIManager::Instance().OpenUI(LobbyScreen);
}

}  // namespace vornel

#pragma once

#include <string>

namespace vornel {

// Sprites the lobby screens share.
struct LobbyIcons {
  static constexpr const char* Gold = "UI/Lobby/icon_gold";
  static constexpr const char* Diamond = "UI/Lobby/icon_diamond";
  static constexpr const char* Stamina = "UI/Lobby/icon_stamina";
  // The icon of a currency type (2 gold, 3 diamonds; anything else: none).
  static std::string Currency(int type) {
    if (type == 2) return Gold;
    if (type == 3) return Diamond;
    return {};
  }
};

}  // namespace vornel

#pragma once

namespace vornel {

// Makes the screens between runs (lobby, dialogs, chapters, progression) nameable in prefabs.
// Safe to call more than once.
void RegisterLobbyScreens();
// Hands the systems that open lobby screens the screens they open (the sweep's ticket
// purchase). Run at boot, after the player's systems exist.
void ConnectLobbyScreens();

}  // namespace vornel

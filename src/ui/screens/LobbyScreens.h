#pragma once

namespace vornel {

// Makes the screens between runs (lobby, dialogs, chapters, progression) nameable in prefabs.
// Safe to call more than once.
void RegisterLobbyScreens();

}  // namespace vornel

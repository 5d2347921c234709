#pragma once

namespace vornel {

// Makes the battle-side screen classes nameable in screen prefabs.
void RegisterBattleScreens();

}  // namespace vornel

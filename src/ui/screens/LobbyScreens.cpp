#include "ui/screens/LobbyScreens.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/screens/CommonConfirmUI.h"
#include "ui/screens/CommonDescUI.h"
#include "ui/screens/LoadingUI.h"
#include "ui/screens/LobbyUI.h"
#include "ui/screens/ResourceDialogUI.h"
#include "ui/screens/WaittingUI.h"

namespace vornel {

namespace {
template <typename T>
void Add(const char* name) {
  engine::ComponentRegistry::Register<T>(name);
}
}  // namespace

void RegisterLobbyScreens() {
  Add<LoadingUI>("LoadingUI");
  Add<LobbyUI>("LobbyUI");
  Add<LobbyToggleItem>("LobbyToggleItem");
  Add<CommonConfirmUI>("CommonConfirmUI");
  Add<CommonDescUI>("CommonDescUI");
  Add<ResourceDialogUI>("ResourceDialogUI");
  Add<WaittingUI>("WaittingUI");
}

}  // namespace vornel

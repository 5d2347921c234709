/*
 * Wires the button of the new-player notice, which asks ChapterSystem to start the newcomer's way
 * and then closes the notice.
 */
#include "ui/screens/NewerWarrningUI.h"

#include "app/PlayerManager.h"
#include "campaign/ChapterSystem.h"

namespace vornel {

void NewerWarrningUI::OnOpen() {
  OnClick("goBtn", [this] { OnClickGo(); });
}

void NewerWarrningUI::OnClickGo() {
  if (ChapterSystem* chapters = PlayerManager::Instance().GetAspect<ChapterSystem>())
    chapters->GoNewer();
  Close();
}

}  // namespace vornel

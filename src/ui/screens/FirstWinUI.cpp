/*
 * Runs the rating prompt. Both buttons end in Close(), and the flag that marks the prompt as
 * answered is set and saved in OnClose, so it does not matter which button was pressed.
 */
#include "ui/screens/FirstWinUI.h"

#include "app/PlayerManager.h"
#include "campaign/ChapterSystem.h"
#include "engine/platform/WebLink.h"
#include "progression/WalletSystem.h"

#ifndef VORNEL_STORE_URL
#error "VORNEL_STORE_URL is a build setting (see CMakeLists.txt)"
#endif

namespace vornel {

void FirstWinUI::OnOpen() {
  OnClick("rateBtn", [this] { OnClickRate(); });
  OnClick("closeBtn", [this] { Close(); });
}

void FirstWinUI::OnClickRate() {
  engine::WebLink::Open(VORNEL_STORE_URL);
  if (WalletSystem* wallet = PlayerManager::Instance().GetAspect<WalletSystem>())
    wallet->GoldGet(kRateGold, true);
  Close();
}

void FirstWinUI::OnClose() {
  if (ChapterSystem* chapters = PlayerManager::Instance().GetAspect<ChapterSystem>()) {
    // Set before Save, so the saved data carries it.
    chapters->data.HasJudge = true;
    chapters->Save();
  }
}

}  // namespace vornel

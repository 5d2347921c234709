#pragma once

#include <vector>

#include "ui/core/BoundUI.h"

namespace vornel {

class MsgData;

// The chapter tab of the lobby: one card per chapter group (region). A region opens when
// every chapter of the region before it has been passed on Normal. Its practice button opens
// the practice ground.
class ChapterUI : public BoundUI {
 public:
  static constexpr int kLockedGroupText = 131050;  // UI_Warn_PassGroup
  static constexpr const char* kGroupItem = "System/UI/Items/ChapterGroupItem";

  // Opens the region page for group `g`, or tells the player to finish the region before.
  void OpenChapterGroup(int g);
  // Opens the stage screen for chapter `id`.
  void StartChapter(int id);
  // Whether every chapter of group `g` - 1 has been passed on Normal (true for group 1).
  static bool IsGroupOpen(int g);

  // The free-diamond button: shows a rewarded ad, or says there is none and asks for one.
  void OnClickFreeDiamond();

  void OnOpen() override;
  void OnClose() override;
  void Refresh() override;

 private:
  void ShowFreeDiamond();
  void OnAdWatched(MsgData& msg);
  void OnAdLoaded(MsgData&) { ShowFreeDiamond(); }
  void BuildGroups();
  std::vector<engine::GameObject*> m_items;
};

}  // namespace vornel

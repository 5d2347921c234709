#pragma once

#include <vector>

#include "ui/core/BoundUI.h"

namespace vornel {

// The page of one region: its chapters in table order, each locked until the chapter before
// it is passed and marked once passed. Tapping an open chapter opens its stage screen.
class ChapterGroupUI : public BoundUI {
 public:
  static constexpr int kGroupTextBase = 149000;  // + 10 g: name, + 10 g + 1: description
  static constexpr const char* kChapterItem = "System/UI/Items/ChapterItem";

  void SetUp(int g);
  int Group() const { return m_group; }

  void OnOpen() override;
  void OnClose() override;
  void Refresh() override;

 private:
  int m_group = 0;
  std::vector<engine::GameObject*> m_items;
};

}  // namespace vornel

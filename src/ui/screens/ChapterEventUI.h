#pragma once

#include <vector>

#include "battle/IBattleScreens.h"
#include "ui/core/UIBase.h"

namespace vornel {

class ChapterEventCfg;

// A chapter event: its icon and description and one button per choice; a choice shows its
// result, and the end button lets the wave flow go on.
//   Frame/Panel/Event (Icon/Sprite, Desc, Choices with the choice buttons)
//   Frame/Panel/Result (Icon/Sprite, Desc, EndBtn)
class ChapterEventUI : public UIBase, public IChapterEventScreen {
 public:
  static constexpr const char* ItemPath = "System/UI/Items/EventChoiceItem";
  static constexpr const char* SelectEffect = "Effects/SelectEvent";

  void Awake() override;
  void SetUp(const ChapterEventCfg& event) override;
  // Stores the choice in the run and shows its result.
  void Choose(int choiceId);
  // Clears the world's InEvent and closes.
  void OnClickEnd();
  // Destroys the choice buttons and marks the player's role with the choice effect.
  void OnClose() override;

  const std::vector<engine::GameObject*>& Choices() const { return m_items; }

 private:
  std::vector<engine::GameObject*> m_items;
};

}  // namespace vornel

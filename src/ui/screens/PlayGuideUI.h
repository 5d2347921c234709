#pragma once

#include <memory>

#include "battle/IBattleScreens.h"
#include "ui/core/UIBase.h"

namespace vornel {

// The fight help: a book of pages with left and right buttons. At a new player's first
// battle the wave flow waits (GuideCoro) until it is closed.
//   Frame/Panel/Pages (one child per page), Frame/Panel/Left, Frame/Panel/Right,
//   Frame/Panel/CloseBtn
class PlayGuideUI : public UIBase, public IPlayGuideScreen {
 public:
  void Awake() override;
  void OnOpen() override;
  // Ends the wait of GuideCoro.
  void OnClose() override;

  // Shows page `count` only; Left shows from the second page on, Right up to the last but one.
  void ShowPage(int count);
  void ClickLeft() { ShowPage(Page - 1); }
  void ClickRight() { ShowPage(Page + 1); }
  int PageCount() const;

  // Sets Check and waits, frame by frame, until the help is closed. Safe to outlive the
  // screen: it only reads a flag the screen shares.
  engine::Routine GuideCoro() override;
  bool Check() const { return *m_check; }

  int Page = 0;

 private:
  std::shared_ptr<bool> m_check = std::make_shared<bool>(false);
};

}  // namespace vornel

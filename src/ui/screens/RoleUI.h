#pragma once

#include "ui/core/BoundUI.h"

namespace vornel {

class MsgData;

// The character screen: steps through the characters (wrapping at both ends) from the one in
// use, with each one's portrait, passive skill, name and description; the one in use is
// marked, an owned one can be taken into use and another one bought.
class RoleUI : public BoundUI {
 public:
  // The character shown.
  int Shown() const { return m_shown; }
  // One step left (-1) or right (+1), wrapping from the first row's id to the last and back.
  void Step(int direction);
  void ShowCharacter(int id);

  void OnOpen() override;
  void OnClose() override;
  void Refresh() override;

 private:
  void OnFreshModel(MsgData&) { Refresh(); }
  int m_shown = 0;
};

}  // namespace vornel

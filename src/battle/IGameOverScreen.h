#pragma once

namespace vornel {

// What the battle logic needs of the result screen: it is told the outcome right after it
// has been opened. GameOverUI implements it.
class IGameOverScreen {
 public:
  virtual ~IGameOverScreen() = default;
  // Settles the run and shows the win or the loss view.
  virtual void OnGameOver(bool win) = 0;
};

}  // namespace vornel

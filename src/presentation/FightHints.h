#pragma once

#include <functional>
#include <string>

namespace vornel {

class MsgData;

// Tips for a player's first fight, the one that opens with the fight help: the first blow
// that lands points at the poise bar it just filled, the first plain block teaches the
// perfect one. Each tip shows once per battle, through the screen manager's tips, raised
// above the fighters so it hides neither them nor the numbers over them.
class FightHints {
 public:
  static constexpr int HitText = 180030;    // hits wear down the enemy's poise
  static constexpr int BlockText = 180032;  // block just before the blow lands
  static constexpr float TipHeight = 440.0f;  // canvas units above the screen's centre

  using ShowTip = std::function<void(const std::string&)>;
  // `show` defaults to UIManager::ShowTip.
  explicit FightHints(ShowTip show = {});
  ~FightHints();
  FightHints(const FightHints&) = delete;
  FightHints& operator=(const FightHints&) = delete;

  // Whether this battle is the player's first fight (the fight help has not been shown).
  static bool FirstFight();

  // Listens for the player's landed blows and blocks; each tip again once.
  void Start();
  void Stop();
  bool Listening() const { return m_listening; }

  void OnPlayerAttack(MsgData& msg);
  void OnPlayerBlock(MsgData& msg);

 private:
  void Show(int textId, bool& shown);

  ShowTip m_show;
  bool m_listening = false;
  bool m_hitShown = false;
  bool m_blockShown = false;
};

}  // namespace vornel

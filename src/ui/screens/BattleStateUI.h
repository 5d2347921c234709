#pragma once

#include <map>
#include <vector>

#include "battle/IBattleScreens.h"
#include "core/MsgHandler.h"
#include "ui/core/UIBase.h"

namespace vornel {

class HPBarInfoPlayer;
class MsgData;

// The battle's status bar: wave number and progress with the elite waves marked, the run's
// gold and fragments, the combo counter, notices of the player's buffs, and the pause-menu
// and help buttons (both do nothing while the battle is paused), and the player's fixed life
// bar, which the player's LifeBar feeds and this screen ticks. Hidden while a dialogue shows.
//   Frame/Wave, Frame/Progress (Slider; elite markers under Frame/Progress/Markers),
//   Frame/Gold, Frame/Equip, Frame/Chase (Slider, Num/D100, Num/D10, Num/D1), Frame/Buffs,
//   Frame/SettingBtn, Frame/GuideBtn, Frame/PlayerBar (HPBarInfoPlayer)
class BattleStateUI : public UIBase, public IBattleStateScreen {
 public:
  static constexpr const char* MarkerPath = "System/UI/Items/EliteMarker";
  static constexpr float MaxChase = 3.0f;
  static constexpr const char* FragmentIcon = "Item/RareItem_2";  // seconds shown by a full combo slider

  void Awake() override;
  void OnOpen() override;
  void OnClose() override;
  // A screen destroyed without closing (its scene or the game going) stops listening too.
  void OnDestroy() override;
  void Update() override;

  void SetPause(bool pause) override { UIBase::SetPause(pause); }

  void OnWaveStart(MsgData& msg);
  void OnFreshCoin(MsgData& msg);
  void OnFreshEquip(MsgData& msg);
  void OnChaseCount(MsgData& msg);
  void OnChaseEnd(MsgData& msg);
  void OnGetBuff(MsgData& msg);
  void OnBuffFresh(MsgData& msg);
  void OnRemoveBuff(MsgData& msg);
  void OnDialogue(MsgData& msg);

  void OnClickSetting();
  void OnClickGuide();
  // Back during the fight opens the battle's settings (the pause), as its button does.
  bool OnBack() override;

  int WaveCount() const { return m_waveCount; }
  // Elite markers by wave index (0-based).
  const std::map<int, engine::GameObject*>& Markers() const { return m_markers; }
  engine::GameObject* BuffNotice(int buffId) const;
  // The fixed player bar; nullptr when the layout has none.
  HPBarInfoPlayer* PlayerBar() const;

 private:
  struct Listen {
    std::string_view key;
    void (BattleStateUI::*handler)(MsgData&);
  };
  static const std::vector<Listen>& Listens();
  void BuildMarkers(int currentWave);
  void SetSlider(const char* path, float value);
  void SetChaseDigits(int count);
  void StopListening();
  void Animate(const char* path, const char* trigger);

  int m_waveCount = 0;
  std::map<int, engine::GameObject*> m_markers;
  std::vector<engine::GameObject*> m_items;
  std::map<int, engine::Handle<engine::GameObject>> m_buffNotices;
  bool m_listening = false;
  engine::Handle<HPBarInfoPlayer> m_playerBar;
};

}  // namespace vornel

#pragma once

#include <array>
#include <vector>

#include "campaign/ILevelEventScreen.h"
#include "core/MsgHandler.h"
#include "ui/core/UIBase.h"

namespace vornel {

class MsgData;

// The level-up offer: three skills (icon, name, description, a take button), and on the
// first skill that has an improved version, an ad button that takes both once an ad has been
// watched to its end.
//   Frame/Panel/Skill_0..2 (Icon/Sprite, Name, Desc, MainBtn, AdBtn with Desc)
class LevelEventUI : public UIBase, public ILevelEventScreen {
 public:
  static constexpr int Slots = 3;

  void Awake() override;
  void OnOpen() override;
  void OnClose() override;
  // A screen destroyed without closing stops listening too.
  void OnDestroy() override;
  // Shows the offered skills; a count other than 3 logs "错误的数据" and shows what came.
  void SetUp(const std::vector<const PassiveSkillCfg*>& skills) override;
  // Takes the skill of slot `slot` and closes.
  void OnClickSkill(int slot);
  // Shows an ad for the improved version of the skill of slot `slot`.
  void OnClickAd(int slot);
  // SYSTEM_ADS_WATCHED.
  void OnAdWatched(MsgData& msg);

  // The slot showing the ad button, or -1.
  int AdSlot() const { return m_adSlot; }

 private:
  MsgHandler Watched() { return MsgHandler(this, &LevelEventUI::OnAdWatched); }
  std::array<int, Slots> m_ids{};
  int m_adSlot = -1;
  int m_adChosen = -1;  // skill id remembered for the ad
  bool m_listening = false;
};

}  // namespace vornel

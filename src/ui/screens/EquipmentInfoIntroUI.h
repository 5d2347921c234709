#pragma once

#include <functional>

#include "ui/core/BoundUI.h"

namespace vornel {

class EquipmentCfg;

// What an equipment is, from its config alone: name, rarity, description and its main value at
// the top level; with a build action, the fragments held against what one piece takes.
class EquipmentInfoIntroUI : public BoundUI {
 public:
  // `onBuild` empty: no build section. Otherwise it builds one piece (true when it did).
  void SetUp(const EquipmentCfg* cfg, int count, std::function<bool()> onBuild);
  // The screen for an equipment config, as the reward lists open it (no build section).
  static void ShowConfig(int cfgId);
  int Count() const { return m_count; }

  void OnOpen() override;
  void OnClose() override;
  void Refresh() override;
  void OnClickBuild();

 private:
  void ShowBuild();

  const EquipmentCfg* m_cfg = nullptr;
  int m_count = 0;
  std::function<bool()> m_onBuild;
};

}  // namespace vornel

/*
 * Fills a preview screen from an equipment config and, when given a build action, lets the player
 * build pieces from it. SetUp stores the config, the count held and the action, then draws
 * everything; Refresh runs SetUp again with those stored values. A build tap lowers the stored
 * count itself, so the bar moves on without a new count from the caller.
 */
#include "ui/screens/EquipmentInfoIntroUI.h"

#include <string>

#include "app/CommonMethod.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "data/save/EquipmentData.h"
#include "data/text/TextManager.h"
#include "data/text/TextNameToID.h"
#include "engine/ui/Image.h"
#include "progression/EquipmentDataReader.h"
#include "ui/core/UIManager.h"

namespace vornel {

namespace {
std::string RarityName(int rare) {
  // Each rarity's text id lies 10 after the last, so rarity 2 reads text 170020.
  return TextManager::GetText(170000 + 10 * rare);  // UI_RareName_<rare>
}
}  // namespace

void EquipmentInfoIntroUI::ShowConfig(int cfgId) {
  const EquipmentCfg* cfg = ConfigManager::GetConfigByID<EquipmentCfg>(cfgId);
  if (auto* screen = UIManager::Instance().OpenUI<EquipmentInfoIntroUI>())
    screen->SetUp(cfg, 0, nullptr);
}

void EquipmentInfoIntroUI::OnOpen() {
  OnClick("buildBtn", [this] { OnClickBuild(); });
  OnClick("closeBtn", [this] { Close(); });
}

void EquipmentInfoIntroUI::OnClose() {
  // Without a config, Refresh, ShowBuild and OnClickBuild do nothing until the next SetUp.
  m_cfg = nullptr;
  m_onBuild = nullptr;
}

void EquipmentInfoIntroUI::Refresh() {
  if (m_cfg != nullptr) SetUp(m_cfg, m_count, m_onBuild);
}

void EquipmentInfoIntroUI::SetUp(const EquipmentCfg* cfg, int count, std::function<bool()> onBuild) {
  m_cfg = cfg;
  m_count = count;
  m_onBuild = std::move(onBuild);
  if (cfg == nullptr) return;
  const EquipmentDataReader reader(cfg->ID);
  SetText("name", reader.Name());
  // An unbuilt piece has no rarity yet: a build rolls it, so the preview names the range a roll
  // can give rather than the config's tier colour.
  SetText("rarity", CommonMethod::Format(TextManager::GetText(TextNameToID::UI_BuildRarity),
                                         {RarityName(EquipmentData::RareForRoll(0)),
                                          RarityName(EquipmentData::RareForRoll(99))}));
  SetText("desc", reader.Desc());
  SetImage(Ref<engine::Image>("frame"), reader.RareFrame());
  SetImage(Ref<engine::Image>("icon"), reader.Icon());
  SetText("main", TextManager::GetText(reader.PropertyTextId()) + ": <color=#00C51A>" +
                      std::to_string(reader.GetValue(EquipmentDataReader::PreviewLevel)) + "</color>");
  Show("build", static_cast<bool>(m_onBuild));
  ShowBuild();
}

void EquipmentInfoIntroUI::ShowBuild() {
  if (m_cfg == nullptr || !m_onBuild) return;
  SetText("count", std::to_string(m_count) + "/" + std::to_string(m_cfg->BuildCount));
  // With 3 held and 10 needed the bar stands at 0.3; a BuildCount of 0 gives an empty bar rather
  // than a division by zero.
  const float fraction =
      m_cfg->BuildCount > 0 ? static_cast<float>(m_count) / static_cast<float>(m_cfg->BuildCount) : 0.0f;
  if (auto* bar = Ref<engine::Image>("bar")) bar->SetFillAmount(fraction);
}

void EquipmentInfoIntroUI::OnClickBuild() {
  if (m_cfg == nullptr || !m_onBuild) return;
  if (m_count < m_cfg->BuildCount) {
    MsgManager::Instance().SendMessage(MsgDefine::NOT_ENOUGH_EQUIPMENTFRAMES);
    return;
  }
  // The copy keeps the action alive while it runs, even if m_onBuild is replaced meanwhile.
  const auto build = m_onBuild;
  if (!build()) return;
  m_count -= m_cfg->BuildCount;
  // With 25 held at 10 a piece, the first build leaves 15 and the screen stays; the second leaves
  // 5 and closes it.
  if (m_count < m_cfg->BuildCount) {
    Close();
    return;
  }
  ShowBuild();
}

}  // namespace vornel

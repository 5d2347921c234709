/*
 * Shows the gem combination that is possible now and carries it out when the button is tapped.
 * Deserialize only stores paths; Awake resolves them to attach the listeners, and each redraw
 * resolves the slots again. The rules live in a GemsSynthesis object made for a single call, while
 * the panel keeps copies of the two resulting gems for the slots' listeners to read. It redraws
 * when enabled and on each synthesis list message.
 */
#include "ui/screens/GemsSynthesisPanel.h"

#include <algorithm>
#include <string>

#include "app/CommonMethod.h"
#include "app/PlayerManager.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "data/text/TextManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFields.h"
#include "progression/EquipmentDataReader.h"
#include "progression/GemsSynthesis.h"
#include "progression/GemsSystem.h"
#include "ui/core/BoundUI.h"
#include "ui/core/UIManager.h"
#include "ui/screens/CommonDescUI.h"

namespace vornel {

namespace {
constexpr int kGemLevelText = 131040;  // UI_Gem_Lv: {0} the name, {1} the level

GemsSystem* Gems() {
  return PlayerManager::Instance().GetAspect<GemsSystem>();
}
}  // namespace

void GemsSynthesisPanel::Deserialize(const nlohmann::ordered_json& fields,
                                const engine::FieldContext& context) {
  engine::Behaviour::Deserialize(fields, context);
  if (auto it = fields.find("smallSlots"); it != fields.end() && it->is_array()) {
    // Replaces the earlier list, so loading twice does not double the slots. Without the field the
    // earlier paths stay.
    m_smallPaths.clear();
    for (const auto& path : *it) {
      if (path.is_string()) m_smallPaths.push_back(path.get<std::string>());
    }
  }
  const auto text = [&fields](const char* name, std::string& out) {
    // A missing field or one that is not text leaves the member unchanged.
    if (auto it = fields.find(name); it != fields.end() && it->is_string()) out = it->get<std::string>();
  };
  text("bossSlot", m_bossPath);
  text("button", m_buttonPath);
  text("empty", m_emptyPath);
}

// Climbs from this object to the nearest one that carries a UIBase, or to the topmost parent when
// none does, and searches from there. An empty path gives null, which callers treat as a part the
// layout does not have.
engine::GameObject* GemsSynthesisPanel::Resolve(const std::string& path) const {
  if (path.empty()) return nullptr;
  // Paths are written from the screen's root.
  engine::GameObject* root = &GetGameObject();
  while (root->Parent() != nullptr && root->GetComponent<UIBase>() == nullptr) root = root->Parent();
  return root->Find(path);
}

void GemsSynthesisPanel::Awake() {
  if (engine::GameObject* go = Resolve(m_buttonPath)) {
    if (auto* button = go->GetComponent<engine::Button>()) {
      // A handle rather than a plain pointer, as the button may outlive the panel; Get() then
      // gives null and the tap does nothing.
      engine::Handle<GemsSynthesisPanel> self(this);
      button->onClick.AddListener([self] {
        if (GemsSynthesisPanel* panel = self.Get()) panel->Combine();
      });
    }
  }
  const auto bindSlot = [this](const std::string& path, bool boss) {
    engine::GameObject* go = Resolve(path);
    auto* button = go != nullptr ? go->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) return;
    engine::Handle<GemsSynthesisPanel> self(this);
    // Captures which of the two gems to show, not the gem itself. It is read at the tap, so a
    // redraw needs no new listeners, and an empty slot opens nothing.
    button->onClick.AddListener([self, boss] {
      GemsSynthesisPanel* panel = self.Get();
      if (panel == nullptr) return;
      const auto& gem = boss ? panel->m_bossGem : panel->m_smallGem;
      if (gem) ShowGemDesc(*gem);
    });
  };
  // All small slots share m_smallGem, since a group consists of equal gems.
  for (const std::string& path : m_smallPaths) bindSlot(path, false);
  bindSlot(m_bossPath, true);
  MsgManager::Instance().AddObserver(MsgDefine::CALLBACK_FRESH_GEMSSYN_LIST,
                                     MsgHandler(this, &GemsSynthesisPanel::OnFreshList));
  // OnDestroy removes the observer only if Awake got this far. Disabling the panel does not remove
  // it, so messages still redraw it then.
  m_observing = true;
}

void GemsSynthesisPanel::OnEnable() {
  RreshGemsList();
}

void GemsSynthesisPanel::OnDestroy() {
  if (m_observing)
    MsgManager::Instance().RemoveObserver(MsgDefine::CALLBACK_FRESH_GEMSSYN_LIST,
                                          MsgHandler(this, &GemsSynthesisPanel::OnFreshList));
  m_observing = false;
}

void GemsSynthesisPanel::RreshGemsList() {
  // Cleared first, so without a gem system the slots are drawn empty instead of keeping an old
  // group.
  m_smallGem.reset();
  m_bossGem.reset();
  if (GemsSystem* gems = Gems()) {
    GemsSynthesis rules(*gems);
    rules.RreshGemsList();
    // Copied out because the rules object ends with this block.
    m_smallGem = rules.smallGem;
    m_bossGem = rules.bossGem;
  }
  for (const std::string& path : m_smallPaths) ShowSlot(Resolve(path), m_smallGem);
  ShowSlot(Resolve(m_bossPath), m_bossGem);
  // The hint for an empty panel is visible exactly when no group was found.
  if (engine::GameObject* empty = Resolve(m_emptyPath)) empty->SetActive(!m_smallGem.has_value());
}

void GemsSynthesisPanel::ShowSlot(engine::GameObject* slot, const std::optional<GemsData>& gem) {
  if (slot == nullptr) return;
  // An empty slot gets the frame of rarity 0; values outside 0 to 4 are pulled to the nearest end,
  // so 6 becomes 4.
  const std::size_t rare = static_cast<std::size_t>(std::clamp(gem ? gem->rare : 0, 0, 4));
  BoundUI::SetImage(slot->GetComponent<engine::Image>(), EquipmentDataReader::rareFrame[rare]);
  engine::GameObject* icon = slot->Find("Icon");
  BoundUI::SetImage(icon != nullptr ? icon->GetComponent<engine::Image>() : nullptr,
                    gem ? gem->icon : std::string());
}

void GemsSynthesisPanel::ShowGemDesc(const GemsData& gem) {
  const GemsCfg* cfg = ConfigManager::GetConfigByID<GemsCfg>(gem.cfgID);
  // Checked before the window is opened, so a gem without a config does not bring up a blank
  // description.
  if (cfg == nullptr) return;
  auto* desc = UIManager::Instance().OpenUI<CommonDescUI>();
  if (desc == nullptr) return;
  desc->SetUp(CommonMethod::Format(TextManager::GetText(kGemLevelText),
                                   {TextManager::GetText(cfg->Name), std::to_string(gem.lv)}),
              TextManager::GetText(cfg->Desc));
}

void GemsSynthesisPanel::Combine() {
  GemsSystem* gems = Gems();
  if (gems == nullptr) {
    MsgManager::Instance().SendMessage(MsgDefine::UI_GEM_NO_SYN);
    return;
  }
  GemsSynthesis rules(*gems);
  // Works the group out from the gems as they are at the tap instead of relying on the one last
  // drawn.
  rules.RreshGemsList();
  // The message the rules send rebuilds this panel.
  rules.Combine();
}

}  // namespace vornel

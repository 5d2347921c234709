/*
 * Wires the title screen from references in its serialized fields and decides where the start
 * button leads. Deserialize reads the references and OnOpen resolves them, so it has to run first.
 * A click checks for a cached battle, then asks the isNewer hook, and otherwise loads the lobby.
 * The hooks live in one static object shared by all instances.
 */
#include "ui/screens/StartUI.h"

#include "battle/BattleManager.h"
#include "data/assets/LoadManager.h"
#include "data/text/TextManager.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFields.h"
#include "ui/core/UIManager.h"

namespace vornel {

namespace {
// Built on first use, so SetHooks works before any StartUI exists and does not depend on the order
// of static initialization.
StartUI::Hooks& StartHooks() {
  static StartUI::Hooks hooks;
  return hooks;
}
}  // namespace

void StartUI::SetHooks(Hooks hooks) {
  StartHooks() = std::move(hooks);
}

StartUI::Hooks& StartUI::GetHooks() {
  return StartHooks();
}

void StartUI::OnOpen() {
  engine::GameObject* start = engine::ResolveObjectRef(GetGameObject(), m_startBtn, m_pendingStart);
  auto* button = start != nullptr ? start->GetComponent<engine::Button>() : nullptr;
  if (button == nullptr) {
    engine::Log::Error("StartUI ({}): field startBtn names no Button", abPath);
  } else if (!m_bound) {
    // OnOpen may run again on the same object; m_bound keeps a single click from calling
    // OnClickStart several times.
    engine::Handle<StartUI> self(this);
    button->onClick.AddListener([self] {
      if (StartUI* ui = self.Get()) ui->OnClickStart();
    });
    m_bound = true;
  }
  if (GetHooks().requestAd) GetHooks().requestAd();

  const auto language = static_cast<std::size_t>(TextManager::GetLanguageType());
  for (std::size_t i = 0; i < m_titles.size(); ++i) {
    std::string pending = i < m_pendingTitles.size() ? m_pendingTitles[i] : std::string();
    // A title that does not resolve is skipped but keeps its index, so the others still match
    // their language.
    if (engine::GameObject* title = engine::ResolveObjectRef(GetGameObject(), m_titles[i], pending))
      title->SetActive(i == language);
  }
}

void StartUI::OnClickStart() {
  if (!BattleManager::Instance().CheckCacheBattle()) {
    const Hooks& hooks = GetHooks();
    if (hooks.isNewer && hooks.isNewer()) {
      if (hooks.newerWarning)
        hooks.newerWarning();
      else
        UIManager::Instance().OpenUI("NewerWarrningUI");
      // Returns without Close, so the title screen stays open behind the notice.
      return;
    }
    LoadManager::Instance().StartLoadLevel(LoadManager::LOBBY_SCENE_ID);
  }
  Close();
}

void StartUI::Deserialize(const nlohmann::ordered_json& fields,
                          const engine::FieldContext& context) {
  UIBase::Deserialize(fields, context);
  m_startBtn = engine::ReadObjectRefField(fields, "startBtn", context, m_pendingStart);
  auto it = fields.find("titles");
  if (it == fields.end()) return;
  if (!it->is_array())
    engine::ThrowFieldError("titles", "expected an array of references", context);
  m_titles.clear();
  m_pendingTitles.clear();
  for (std::size_t i = 0; i < it->size(); ++i) {
    // ReadObjectRefField reads a named field, so each array element is first wrapped in an object
    // with one field. Both vectors grow together, which keeps m_pendingTitles[i] paired with
    // m_titles[i].
    nlohmann::ordered_json one = nlohmann::ordered_json::object();
    one["title"] = (*it)[i];
    std::string pending;
    m_titles.push_back(engine::ReadObjectRefField(one, "title", context, pending));
    m_pendingTitles.push_back(std::move(pending));
  }
}

}  // namespace vornel

/*
 * Lets the player pick a text language and then decides what follows. Awake wires each button to
 * SetLan, which sets the language, closes the screen and asks the shared hooks whether this is a
 * first start. The hooks are static, so they can be set before any screen exists.
 */
#include "ui/screens/TranLanUI.h"

#include "data/text/TextManager.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFields.h"
#include "ui/core/UIManager.h"
#include "ui/screens/StartUI.h"

namespace vornel {

namespace {
TranLanUI::Hooks& LanguageHooks() {
  // Built on the first call, so setting hooks does not depend on the order in which static objects
  // start.
  static TranLanUI::Hooks hooks;
  return hooks;
}
}  // namespace

void TranLanUI::SetHooks(Hooks hooks) {
  LanguageHooks() = std::move(hooks);
}

TranLanUI::Hooks& TranLanUI::GetHooks() {
  return LanguageHooks();
}

void TranLanUI::Awake() {
  UIBase::Awake();
  engine::Handle<TranLanUI> self(this);
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    engine::GameObject* go = engine::ResolveObjectRef(GetGameObject(), m_buttons[i], m_pending[i]);
    auto* button = go != nullptr ? go->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) {
      engine::Log::Error("TranLanUI on {}: field {} names no Button", GetGameObject().Name(),
                         kButtonFields[i]);
      // One bad field costs only its own button; the others are still wired.
      continue;
    }
    // Array order gives the language: index 0 becomes 1 (cn), index 4 becomes 5 (jp).
    const auto language = static_cast<LanguageType>(static_cast<int>(i) + 1);
    button->onClick.AddListener([self, language] {
      if (TranLanUI* ui = self.Get()) ui->SetLan(language);
    });
  }
}

void TranLanUI::SetLan(LanguageType type) {
  TextManager::SetLanguageType(type);
  Close();
  const Hooks& hooks = GetHooks();
  const int step = hooks.guideStep ? hooks.guideStep() : 0;
  // A step other than 0 means the game is already under way, so closing is enough.
  if (step != 0) return;
  if (hooks.playFirstDrama) {
    hooks.playFirstDrama();
  } else {
    engine::Log::Warn("TranLanUI: no opening-story hook; showing the title screen");
    UIManager::Instance().OpenUI<StartUI>();
  }
}

void TranLanUI::Deserialize(const nlohmann::ordered_json& fields,
                            const engine::FieldContext& context) {
  UIBase::Deserialize(fields, context);
  for (std::size_t i = 0; i < m_buttons.size(); ++i)
    m_buttons[i] = engine::ReadObjectRefField(fields, kButtonFields[i], context, m_pending[i]);
}

}  // namespace vornel

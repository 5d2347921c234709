#pragma once

#include <array>
#include <functional>
#include <string>

#include "data/text/LanguageType.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "ui/core/UIBase.h"

namespace vornel {

// The language choice: one button per language. Choosing sets the text language and closes;
// on a first start the opening story follows.
class TranLanUI : public UIBase {
 public:
  struct Hooks {
    // The chapter system's guide step (empty: treated as a first start, 0).
    std::function<int()> guideStep = {};
    // Opens the dialogue screen and plays the opening story. Empty: the title screen opens
    // instead, so a first start never ends on an empty screen.
    std::function<void()> playFirstDrama = {};
  };
  static void SetHooks(Hooks hooks);
  static Hooks& GetHooks();

  // Field names of the buttons, in LanguageType order (cn 1 ... jp 5).
  static constexpr std::array<const char*, 5> kButtonFields = {"cnBtn", "enBtn", "tcnBtn", "gcnBtn",
                                                               "jpBtn"};

  void Awake() override;
  void SetLan(LanguageType type);

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 private:
  std::array<engine::Handle<engine::GameObject>, 5> m_buttons;
  std::array<std::string, 5> m_pending;
};

}  // namespace vornel

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "ui/core/UIBase.h"

namespace vornel {

// The title screen: the game's title in the current language and a start button that resumes
// an interrupted run, sends a new player to the new-player notice, or goes to the lobby.
class StartUI : public UIBase {
 public:
  // What the title screen needs from systems that live elsewhere. Each may be left empty.
  struct Hooks {
    // Asks the ad service to load a rewarded ad.
    std::function<void()> requestAd = {};
    // Whether the chapter system's save says the player is new (empty: not new).
    std::function<bool()> isNewer = {};
    // Shows the new-player notice (empty: opens "NewerWarrningUI").
    std::function<void()> newerWarning = {};
  };
  static void SetHooks(Hooks hooks);
  static Hooks& GetHooks();

  // Binds the start button, asks for an ad and shows the title of the current language.
  void OnOpen() override;
  void OnClickStart();

  // The title variants; the one at the index of the current language value is shown.
  const std::vector<engine::Handle<engine::GameObject>>& Titles() const { return m_titles; }

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 private:
  engine::Handle<engine::GameObject> m_startBtn;
  std::string m_pendingStart;
  std::vector<engine::Handle<engine::GameObject>> m_titles;
  std::vector<std::string> m_pendingTitles;
  bool m_bound = false;
};

}  // namespace vornel

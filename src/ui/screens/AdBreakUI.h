#pragma once

#include <functional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "ui/core/UIBase.h"

namespace vornel {

// The local ad network's ad break: a full-screen house message with a countdown in real time
// (the battle may be paused behind it) and a close button. Running to the end reports a
// watched ad; closing early reports a break without reward.
class AdBreakUI : public UIBase {
 public:
  // Starts the break: `seconds` long; `done` hears once whether it ran to the end.
  void Begin(int seconds, std::function<void(bool)> done);
  // Closes the break early (the close button).
  void CloseEarly();

  double SecondsLeft() const { return m_secondsLeft; }

  void Awake() override;
  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 protected:
  void Update() override;
  void OnClose() override;

 private:
  void Finish(bool watched);
  // Ends the break and hands over its report callback (empty when already handed over).
  std::function<void(bool)> TakeDone();
  void ShowCountdown();

  std::function<void(bool)> m_done;
  double m_secondsLeft = 0.0;
  double m_lingerLeft = 0.0;  // the check mark shows a moment before the break closes
  bool m_running = false;
  engine::Handle<engine::GameObject> m_closeBtn;
  engine::Handle<engine::GameObject> m_countdown;
  engine::Handle<engine::GameObject> m_watched;
  std::string m_pendingClose, m_pendingCountdown, m_pendingWatched;
};

}  // namespace vornel

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/InputEvent.h"
#include "engine/scene/Object.h"
#include "ui/core/BoundUI.h"

namespace vornel {

// The controls page of the settings: one row per action ("Attack", "Block", "Up", … named
// after the action), each with two key slots and two pad slots ("Key1", "Key2", "Pad1",
// "Pad2"); the pad-rumble switch; and a button back to the defaults. Choosing a slot waits
// for the next key (a key slot) or pad button (a pad slot), which takes the slot and leaves
// any other it was in; Escape, a tap elsewhere, or a press of the other kind gives up. The
// bindings and the switch are kept as preferences.
class ControlsUI : public BoundUI {
 public:
  static constexpr int kHintText = 186013;
  static constexpr int kWaitKeyText = 186014;
  static constexpr int kWaitPadText = 186015;
  // A change refused because it would leave another action without a key or button.
  static constexpr int kRefusedText = 186017;

  void Awake() override;
  void OnOpen() override;
  void OnClose() override;
  void OnDestroy() override;
  // Shows every slot's key or button ("-" for an empty one, "?" while it waits).
  void Refresh() override;
  // While a slot waits, Back (the pad's B) gives up the wait instead of closing the page.
  bool OnBack() override;

  // Starts waiting for a new key (or, with `pad`, button) for a slot of the action.
  void BeginRebind(const std::string& action, int slot, bool pad);
  bool Waiting() const { return m_waiting.has_value(); }

 private:
  struct Slot {
    std::string action;
    int index = 0;
    bool pad = false;
    engine::Handle<engine::GameObject> button;
  };
  void Take(const engine::InputEvent& e);
  void StopWaiting();

  std::vector<Slot> m_slots;
  std::optional<std::size_t> m_waiting;  // index into m_slots
  bool m_refused = false;                // the last change was refused (told until the next)
  bool m_reacting = false;
};

}  // namespace vornel

/*
 * Lets the player rebind actions and switch rumble. Awake turns the layout's rows into m_slots;
 * choosing one puts its index in m_waiting and captures the next input event, which Take turns
 * into a binding, a refusal or nothing. Refresh draws the labels and the hint from that state and
 * the current bindings, so it follows each change. Closing, destroying, Back and restoring
 * defaults all end a pending wait through StopWaiting.
 */
#include "ui/screens/ControlsUI.h"

#include "battle/input/InputSystem.h"
#include "battle/input/RumbleSystem.h"
#include "data/text/TextManager.h"
#include "engine/Log.h"
#include "engine/platform/Bindings.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyCodes.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace vornel {

namespace {

// The order carries meaning in Awake: position i gives index i % 2 and a pad slot from 2 on, so
// "Pad2" at 3 is pad slot 1.
constexpr const char* kSlotNames[] = {"Key1", "Key2", "Pad1", "Pad2"};

}  // namespace

void ControlsUI::Awake() {
  BoundUI::Awake();
  // The actions have to be defined before the rows are looked up by name below.
  InputSystem::DefineBindings();
  engine::Bindings::DefineMenu();
  engine::GameObject* rows = Ref("rows");
  for (std::size_t r = 0; rows != nullptr && r < rows->ChildCount(); ++r) {
    engine::GameObject* row = rows->Child(r);
    if (engine::Bindings::Find(row->Name()) == nullptr) {
      engine::Log::Error("{}: row {} names no action; it stays empty", abPath, row->Name());
      continue;
    }
    for (int i = 0; i < 4; ++i) {
      engine::GameObject* button = row->Find(kSlotNames[i]);
      if (button == nullptr || button->GetComponent<engine::Button>() == nullptr) continue;
      m_slots.push_back(Slot{row->Name(), i % 2, i >= 2, button});
      // The listener keeps an index because later push_backs may move the slots in memory.
      const std::size_t index = m_slots.size() - 1;
      engine::Handle<ControlsUI> self(this);
      OnItemClick(button, [self, index] {
        ControlsUI* ui = self.Get();
        if (ui == nullptr) return;
        const Slot& slot = ui->m_slots[index];
        ui->BeginRebind(slot.action, slot.index, slot.pad);
      });
    }
  }
  OnToggle("rumbleToggle", [this](bool on) {
    // Set only between OnOpen and OnClose, so changes to the toggle outside that span neither
    // alter the setting nor rumble.
    if (!m_reacting) return;
    RumbleSystem::SetEnabled(on);
    if (on) engine::Input::Rumble(0.5f, 0.5f, 150);  // the player feels what they chose
  });
  OnClick("defaultsBtn", [this] {
    StopWaiting();
    engine::Bindings::RestoreDefaults();
    Refresh();
  });
  OnClick("closeBtn", [this] { Close(); });
}

void ControlsUI::OnOpen() {
  // Shows the stored setting before m_reacting is raised, so filling in the toggle does not count
  // as the player's choice.
  if (auto* toggle = Ref<engine::Toggle>("rumbleToggle"))
    toggle->SetIsOn(RumbleSystem::Enabled(), false);
  m_reacting = true;
  m_refused = false;
  Refresh();
}

void ControlsUI::OnClose() {
  m_reacting = false;
  StopWaiting();
}

void ControlsUI::OnDestroy() {
  // Covers a page destroyed without closing, whose capture would otherwise remain.
  StopWaiting();
  BoundUI::OnDestroy();
}

void ControlsUI::Refresh() {
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    const Slot& slot = m_slots[i];
    engine::GameObject* button = slot.button.Get();
    engine::GameObject* labelObject = button != nullptr ? button->Find("Label") : nullptr;
    auto* label = labelObject != nullptr ? labelObject->GetComponent<engine::Text>() : nullptr;
    const engine::Bindings::Action* action = engine::Bindings::Find(slot.action);
    if (label == nullptr || action == nullptr) continue;
    std::string shown;
    // An empty optional equals no index, so without a wait each slot shows its binding.
    if (m_waiting == i) {
      shown = "?";
    } else if (slot.pad) {
      shown = engine::KeyCodes::PadName(action->pads[static_cast<std::size_t>(slot.index)]);
    } else {
      shown = engine::KeyCodes::Name(action->keys[static_cast<std::size_t>(slot.index)]);
    }
    label->SetText(shown.empty() ? "-" : shown);
  }
  const bool padWait = m_waiting && m_slots[*m_waiting].pad;
  // A running wait outranks a refusal, and a refusal outranks the general hint.
  SetText("hint", TextManager::GetText(m_waiting  ? (padWait ? kWaitPadText : kWaitKeyText)
                                       : m_refused ? kRefusedText
                                                   : kHintText));
}

bool ControlsUI::OnBack() {
  if (Waiting()) {
    StopWaiting();
    return true;
  }
  return BoundUI::OnBack();
}

void ControlsUI::BeginRebind(const std::string& action, int slot, bool pad) {
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    if (m_slots[i].action == action && m_slots[i].index == slot && m_slots[i].pad == pad) {
      m_waiting = i;
      break;
    }
  }
  // An unmatched action or slot leaves m_waiting as it was; if that is empty, no input is
  // captured.
  if (!m_waiting) return;
  m_refused = false;
  engine::Handle<ControlsUI> self(this);
  engine::FocusNavigator::Capture([self](const engine::InputEvent& e) {
    if (ControlsUI* ui = self.Get()) ui->Take(e);
  });
  Refresh();
}

void ControlsUI::Take(const engine::InputEvent& e) {
  using T = engine::InputEvent::Type;
  if (!m_waiting) return;
  // Copied before m_waiting is cleared, because the slot is still needed for the binding. The wait
  // is over whatever the event turns out to be.
  const Slot slot = m_slots[*m_waiting];
  m_waiting.reset();
  // Escape, a key code of 0 or an event of the other kind matches neither branch, so it ends the
  // wait and leaves the binding unchanged.
  if (!slot.pad && e.type == T::KeyDown && e.keyCode != 0 &&
      e.keyCode != engine::KeyCodes::Escape) {
    m_refused = !engine::Bindings::SetKey(slot.action, slot.index, e.keyCode);
  } else if (slot.pad && e.type == T::PadDown) {
    m_refused = !engine::Bindings::SetPad(slot.action, slot.index, e.pad);
  }
  Refresh();
}

void ControlsUI::StopWaiting() {
  // Makes repeated calls harmless, as when OnClose is followed by OnDestroy.
  if (!m_waiting) return;
  m_waiting.reset();
  if (engine::FocusNavigator::Capturing()) engine::FocusNavigator::Capture(nullptr);
  Refresh();
}

}  // namespace vornel

#include "engine/platform/Bindings.h"

#include "engine/Log.h"
#include "engine/platform/KeyCodes.h"
#include "engine/services/Prefs.h"

namespace engine {

namespace {

std::vector<Bindings::Action>& All() {
  static std::vector<Bindings::Action> actions;
  return actions;
}

std::string PrefKey(std::string_view action, const char* kind, int slot) {
  return "Bind." + std::string(action) + "." + kind + std::to_string(slot + 1);
}

void LoadSlot(const std::string& key, std::int32_t& code) {
  if (!Prefs::HasKey(key)) return;
  const int stored = Prefs::GetInt(key);
  if (stored < 0) {
    Log::Error("prefs: {} = {} is no key; using the default", key, stored);
    return;
  }
  code = stored;
}

void LoadSlot(const std::string& key, PadButton& pad) {
  if (!Prefs::HasKey(key)) return;
  const int stored = Prefs::GetInt(key);
  if (stored < 0 || stored >= kPadButtonCount) {
    Log::Error("prefs: {} = {} is no pad button; using the default", key, stored);
    return;
  }
  pad = static_cast<PadButton>(stored);
}

}  // namespace

void Bindings::Define(std::string_view action, Keys keys, Pads pads) {
  if (Find(action) != nullptr) return;
  Action a{std::string(action), keys, pads, keys, pads};
  for (int i = 0; i < kSlots; ++i) {
    LoadSlot(PrefKey(action, "Key", i), a.keys[static_cast<std::size_t>(i)]);
    LoadSlot(PrefKey(action, "Pad", i), a.pads[static_cast<std::size_t>(i)]);
  }
  All().push_back(std::move(a));
}

void Bindings::DefineMenu() {
  using P = PadButton;
  Define(Up, {KeyCodes::Up, 0}, {P::DPadUp, P::None});
  Define(Down, {KeyCodes::Down, 0}, {P::DPadDown, P::None});
  Define(Left, {KeyCodes::Left, 0}, {P::DPadLeft, P::None});
  Define(Right, {KeyCodes::Right, 0}, {P::DPadRight, P::None});
  Define(Confirm, {KeyCodes::Return, KeyCodes::Space}, {P::A, P::None});
  Define(Back, {KeyCodes::Escape, 0}, {P::B, P::Start});
}

const Bindings::Action* Bindings::Find(std::string_view action) {
  return Mutable(action);
}

Bindings::Action* Bindings::Mutable(std::string_view action) {
  for (Action& a : All()) {
    if (a.name == action) return &a;
  }
  return nullptr;
}

const std::vector<Bindings::Action>& Bindings::Actions() {
  return All();
}

bool Bindings::Bound(const Action& a, const InputEvent& e) {
  using T = InputEvent::Type;
  if (e.type == T::KeyDown || e.type == T::KeyUp) {
    if (e.keyCode == 0) return false;
    for (std::int32_t code : a.keys) {
      if (code == e.keyCode) return true;
    }
  } else if (e.type == T::PadDown || e.type == T::PadUp) {
    if (e.pad == PadButton::None) return false;
    for (PadButton pad : a.pads) {
      if (pad == e.pad) return true;
    }
  }
  return false;
}

bool Bindings::IsDown(std::string_view action, const InputEvent& e, bool repeats) {
  if (e.type != InputEvent::Type::KeyDown && e.type != InputEvent::Type::PadDown) return false;
  if (e.repeat && !repeats) return false;
  const Action* a = Find(action);
  return a != nullptr && Bound(*a, e);
}

bool Bindings::IsUp(std::string_view action, const InputEvent& e) {
  if (e.type != InputEvent::Type::KeyUp && e.type != InputEvent::Type::PadUp) return false;
  const Action* a = Find(action);
  return a != nullptr && Bound(*a, e);
}

void Bindings::Store(const Action& a) {
  for (int i = 0; i < kSlots; ++i) {
    const auto s = static_cast<std::size_t>(i);
    Prefs::SetInt(PrefKey(a.name, "Key", i), a.keys[s]);
    Prefs::SetInt(PrefKey(a.name, "Pad", i), static_cast<int>(a.pads[s]));
  }
}

bool Bindings::SetKey(std::string_view action, int slot, std::int32_t code) {
  Action* target = Mutable(action);
  if (target == nullptr || slot < 0 || slot >= kSlots || code < 0) return false;
  if (code != 0) {
    for (Action& a : All()) {
      bool changed = false;
      for (std::int32_t& k : a.keys) {
        if (k == code) {
          k = 0;
          changed = true;
        }
      }
      if (changed && &a != target) Store(a);
    }
  }
  target->keys[static_cast<std::size_t>(slot)] = code;
  Store(*target);
  return true;
}

bool Bindings::SetPad(std::string_view action, int slot, PadButton button) {
  Action* target = Mutable(action);
  const int b = static_cast<int>(button);
  if (target == nullptr || slot < 0 || slot >= kSlots || b < 0 || b >= kPadButtonCount)
    return false;
  if (button != PadButton::None) {
    for (Action& a : All()) {
      bool changed = false;
      for (PadButton& p : a.pads) {
        if (p == button) {
          p = PadButton::None;
          changed = true;
        }
      }
      if (changed && &a != target) Store(a);
    }
  }
  target->pads[static_cast<std::size_t>(slot)] = button;
  Store(*target);
  return true;
}

void Bindings::RestoreDefaults() {
  for (Action& a : All()) {
    a.keys = a.defaultKeys;
    a.pads = a.defaultPads;
    for (int i = 0; i < kSlots; ++i) {
      Prefs::DeleteKey(PrefKey(a.name, "Key", i));
      Prefs::DeleteKey(PrefKey(a.name, "Pad", i));
    }
  }
}

void Bindings::Reset() {
  All().clear();
}

}  // namespace engine

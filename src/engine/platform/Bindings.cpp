/*
 * Keeps one table of named actions, matches input events against it and writes the player's
 * changes to Prefs. Define has to run before an action can be found, matched or rebound; it
 * overlays the stored values on the given defaults. IsDown and IsUp look the action up and compare
 * the event with its slots through Bound. SetKey and SetPad share Assign, which settles conflicts
 * with other actions and stores each action it changes at once.
 */
#include "engine/platform/Bindings.h"

#include <algorithm>
#include <functional>

#include "engine/Log.h"
#include "engine/platform/KeyCodes.h"
#include "engine/services/Prefs.h"

namespace engine {

namespace {

// Adding an action can move the vector's elements, so a pointer from Find holds only until the
// next Define of a new action, or Reset.
std::vector<Bindings::Action>& All() {
  static std::vector<Bindings::Action> actions;
  return actions;
}

// Slots count from 0 in code and from 1 in preference names: slot 1 of Confirm's keys is
// "Bind.Confirm.Key2".
std::string PrefKey(std::string_view action, const char* kind, int slot) {
  return "Bind." + std::string(action) + "." + kind + std::to_string(slot + 1);
}

// Leaves `code` as it was when nothing usable is stored, so the default already in it stands. A
// stored 0 is accepted, which keeps a slot the player emptied from getting its default back.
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
  // The range is checked before the cast, so that no number outside the enum's buttons becomes a
  // PadButton.
  if (stored < 0 || stored >= kPadButtonCount) {
    Log::Error("prefs: {} = {} is no pad button; using the default", key, stored);
    return;
  }
  pad = static_cast<PadButton>(stored);
}

}  // namespace

void Bindings::Define(std::string_view action, Keys keys, Pads pads) {
  if (Find(action) != nullptr) return;
  // The defaults go in twice, as current and as default values; the loop below overwrites only the
  // current ones, which leaves RestoreDefaults something to return to.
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
    // Empty slots hold 0, so an event without a key code would otherwise match any action with a
    // free key slot. The None test for pads does the same.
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

// Writes all slots of both kinds, even if only one changed. From then on the stored values win
// over the defaults passed to Define, until RestoreDefaults deletes them.
void Bindings::Store(const Action& a) {
  for (int i = 0; i < kSlots; ++i) {
    const auto s = static_cast<std::size_t>(i);
    Prefs::SetInt(PrefKey(a.name, "Key", i), a.keys[s]);
    Prefs::SetInt(PrefKey(a.name, "Pad", i), static_cast<int>(a.pads[s]));
  }
}

namespace {

// Puts `value` in `slot` of the target's slots (`member`: keys or pads). Another action holding
// it lets it go; when it was that action's only one of the kind, it takes the target's old
// value instead (a swap), so no action is left without a key, and without an old value to
// give the change is refused.
template <typename T>
bool Assign(std::vector<Bindings::Action>& all, Bindings::Action& target,
            std::array<T, Bindings::kSlots> Bindings::Action::*member, std::size_t slot, T value,
            T none, const std::function<void(const Bindings::Action&)>& store) {
  // Read before anything is written, since it is what another action may get in exchange. With the
  // menu defaults, putting Escape in Confirm's slot 0 gives old = Return: Confirm becomes
  // Escape/Space and Back, whose only key was Escape, gets Return.
  const T old = (target.*member)[slot];
  const auto count = [none](const std::array<T, Bindings::kSlots>& slots) {
    return std::count_if(slots.begin(), slots.end(), [none](T v) { return v != none; });
  };
  if (value != none && value != old) {
    // Refusals are decided in a pass of their own, before the first write, so a false result
    // leaves every action untouched. Example: Up's only key cannot go into Back's empty slot 1.
    for (Bindings::Action& a : all) {
      if (&a == &target) continue;
      const auto& slots = a.*member;
      if (old == none && count(slots) == 1 &&
          std::find(slots.begin(), slots.end(), value) != slots.end())
        return false;
    }
    for (Bindings::Action& a : all) {
      if (&a == &target) continue;
      auto& slots = a.*member;
      // Counted before the slots change. An action with two keys just loses this one: Space put in
      // Back's slot 1 leaves Confirm with Return.
      const bool only = count(slots) == 1;
      bool changed = false;
      for (T& v : slots) {
        if (v != value) continue;
        v = only ? old : none;
        changed = true;
      }
      if (changed) store(a);
    }
    // The target's own other slot is cleared without a swap: Space in Confirm's slot 0 gives Space
    // and an empty slot, and Return is dropped.
    for (std::size_t i = 0; i < static_cast<std::size_t>(Bindings::kSlots); ++i) {
      if (i != slot && (target.*member)[i] == value) (target.*member)[i] = none;
    }
  }
  (target.*member)[slot] = value;
  store(target);
  return true;
}

}  // namespace

bool Bindings::SetKey(std::string_view action, int slot, std::int32_t code) {
  Action* target = Mutable(action);
  if (target == nullptr || slot < 0 || slot >= kSlots || code < 0) return false;
  // Assign is a free function and cannot name the private Store, so it is passed in from here; the
  // member pointer lets the same code serve keys and pads.
  return Assign<std::int32_t>(All(), *target, &Action::keys, static_cast<std::size_t>(slot), code,
                              0, &Bindings::Store);
}

bool Bindings::SetPad(std::string_view action, int slot, PadButton button) {
  Action* target = Mutable(action);
  const int b = static_cast<int>(button);
  if (target == nullptr || slot < 0 || slot >= kSlots || b < 0 || b >= kPadButtonCount)
    return false;
  return Assign<PadButton>(All(), *target, &Action::pads, static_cast<std::size_t>(slot), button,
                           PadButton::None, &Bindings::Store);
}

void Bindings::RestoreDefaults() {
  for (Action& a : All()) {
    a.keys = a.defaultKeys;
    a.pads = a.defaultPads;
    // Deleting the preferences, not storing the defaults, lets a later Define use whatever
    // defaults it is given.
    for (int i = 0; i < kSlots; ++i) {
      Prefs::DeleteKey(PrefKey(a.name, "Key", i));
      Prefs::DeleteKey(PrefKey(a.name, "Pad", i));
    }
  }
}

// Preferences stay as they are; only the table in memory is emptied.
void Bindings::Reset() {
  All().clear();
}

}  // namespace engine

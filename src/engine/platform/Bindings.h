#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/InputEvent.h"

namespace engine {

// What the player's keys and pad buttons do: named actions, each with two key slots and two
// pad-button slots. The defaults come from whoever defines an action (the menus define Up,
// Down, Left, Right, Confirm and Back; the game its own); the player's changes are kept as
// preferences ("Bind.<action>.Key1", "Key2", "Pad1", "Pad2"; 0 is an empty slot) and read
// back when the action is defined. A key or button is bound to one slot at most.
class Bindings {
 public:
  static constexpr int kSlots = 2;
  using Keys = std::array<std::int32_t, kSlots>;
  using Pads = std::array<PadButton, kSlots>;

  struct Action {
    std::string name;
    Keys keys{};
    Pads pads{};
    Keys defaultKeys{};
    Pads defaultPads{};
  };

  static constexpr std::string_view Up = "Up";
  static constexpr std::string_view Down = "Down";
  static constexpr std::string_view Left = "Left";
  static constexpr std::string_view Right = "Right";
  static constexpr std::string_view Confirm = "Confirm";
  static constexpr std::string_view Back = "Back";

  // Names an action with its defaults and takes the player's stored binding for it. Defining
  // it again changes nothing. A stored value that is no key or button is logged (naming the
  // preference) and the default is used.
  static void Define(std::string_view action, Keys keys, Pads pads);
  // The menu actions: arrows and d-pad, Enter/Space and A, Escape and B (and Start).
  static void DefineMenu();

  // The action, or nullptr when nobody defined it.
  static const Action* Find(std::string_view action);
  static const std::vector<Action>& Actions();

  // The event presses a key or button of the action (a key's auto-repeat only with `repeats`).
  static bool IsDown(std::string_view action, const InputEvent& e, bool repeats = false);
  // The event lets go of a key or button of the action.
  static bool IsUp(std::string_view action, const InputEvent& e);

  // Puts `code` (0: nothing) in a key slot of the action, takes it out of any other slot, and
  // stores both. An action that had it as its only key takes the slot's old key in exchange,
  // so none is left without one. False (and nothing changes) for an unknown action, a slot
  // out of range, or when the key is another action's only one and the slot held none.
  static bool SetKey(std::string_view action, int slot, std::int32_t code);
  static bool SetPad(std::string_view action, int slot, PadButton button);
  // Every defined action back to its defaults; the stored bindings are forgotten.
  static void RestoreDefaults();

  // Forgets every action (the next Define reads the preferences again). Input::Reset runs it.
  static void Reset();

 private:
  static Action* Mutable(std::string_view action);
  static bool Bound(const Action& a, const InputEvent& e);
  static void Store(const Action& a);
};

}  // namespace engine

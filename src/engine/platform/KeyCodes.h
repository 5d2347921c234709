#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/InputEvent.h"

namespace engine {

// Key codes (the values SDL uses, so a stored binding reads the same in a window and
// headless) and the short names players see for keys and pad buttons.
class KeyCodes {
 public:
  static constexpr std::int32_t kSpecial = 1 << 30;  // keys without a character
  static constexpr std::int32_t Backspace = 8;
  static constexpr std::int32_t Tab = 9;
  static constexpr std::int32_t Return = 13;
  static constexpr std::int32_t Escape = 27;
  static constexpr std::int32_t Space = 32;
  static constexpr std::int32_t Delete = 127;
  static constexpr std::int32_t F1 = kSpecial | 58;  // F1..F12 follow in order
  static constexpr std::int32_t F11 = kSpecial | 68;
  static constexpr std::int32_t Home = kSpecial | 74;
  static constexpr std::int32_t End = kSpecial | 77;
  static constexpr std::int32_t Right = kSpecial | 79;
  static constexpr std::int32_t Left = kSpecial | 80;
  static constexpr std::int32_t Down = kSpecial | 81;
  static constexpr std::int32_t Up = kSpecial | 82;

  // The code of a named key (0 for Key::Other).
  static std::int32_t Of(Key key);
  // The named key of a code (Key::Other for the rest).
  static Key KeyOf(std::int32_t code);

  // "J", "7", "Enter", "Esc", "Up", "F5", ","; "Key 1234" for a code without a name; "" for 0.
  static std::string Name(std::int32_t code);
  // The code of a name as Name writes it (case ignored; "Return" and "Escape" too); nothing
  // for an unknown name.
  static std::optional<std::int32_t> FromName(std::string_view name);

  // "A", "B", "X", "Y", "LB", "RB", "LT", "RT", "Up", "Start", …; "" for None.
  static std::string_view PadName(PadButton button);
  // The button of a name as PadName writes it, or its long form ("LeftShoulder", "DPadUp");
  // case ignored. Nothing for an unknown name or "None".
  static std::optional<PadButton> PadFromName(std::string_view name);
};

}  // namespace engine

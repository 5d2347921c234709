#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/platform/InputEvent.h"

namespace engine {

// A key by name as scripts write it, case ignored: Return (or Enter), Escape (Esc), Backspace,
// Delete, Tab, Space, Left, Right, Up, Down, Home, End, F1 to F12, a letter, digit or sign
// ("J", "7", ","), and "Alt+" before any of them.
struct NamedKey {
  Key key = Key::Other;
  bool alt = false;
  std::int32_t code = 0;  // the key's code (KeyCodes)
};
std::optional<NamedKey> KeyFromName(std::string_view name);
// The names KeyFromName knows, for messages.
std::string_view KnownKeyNames();

}  // namespace engine

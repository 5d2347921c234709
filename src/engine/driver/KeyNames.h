#pragma once

#include <optional>
#include <string_view>

#include "engine/platform/InputEvent.h"

namespace engine {

// A key by name as scripts write it, case ignored: Return (or Enter), Escape (Esc), Backspace,
// Delete, Tab, Space, Left, Right, Up, Down, Home, End, F11, and "Alt+" before any of them.
struct NamedKey {
  Key key = Key::Other;
  bool alt = false;
};
std::optional<NamedKey> KeyFromName(std::string_view name);
// The names KeyFromName knows, for messages.
std::string_view KnownKeyNames();

}  // namespace engine

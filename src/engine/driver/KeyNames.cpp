/*
 * Turns a key name into a key and its code by taking off an optional Alt prefix, then trying a
 * fixed table of names, then KeyCodes for whatever is left.
 */
#include "engine/driver/KeyNames.h"

#include "engine/services/Caseless.h"

#include "engine/platform/KeyCodes.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {

constexpr std::array<std::pair<std::string_view, Key>, 16> kNames{{
    {"Return", Key::Return},
    {"Enter", Key::Return},
    {"Escape", Key::Escape},
    {"Esc", Key::Escape},
    {"Backspace", Key::Backspace},
    {"Delete", Key::Delete},
    {"Tab", Key::Tab},
    {"Space", Key::Space},
    {"Left", Key::Left},
    {"Right", Key::Right},
    {"Up", Key::Up},
    {"Down", Key::Down},
    {"Home", Key::Home},
    {"End", Key::End},
    {"F11", Key::F11},
    {"Del", Key::Delete},
}};

}  // namespace

std::optional<NamedKey> KeyFromName(std::string_view name) {
  NamedKey named;
  constexpr std::string_view kAlt = "alt+";
  // A bare "alt+" is not longer than the prefix, so it is looked up whole. In "Alt+J" the first 4
  // of 5 characters set alt and "J" goes on.
  if (name.size() > kAlt.size() && EqualsIgnoreCase(name.substr(0, kAlt.size()), kAlt)) {
    named.alt = true;
    name.remove_prefix(kAlt.size());
  }
  for (const auto& [text, key] : kNames) {
    if (EqualsIgnoreCase(name, text)) {
      named.key = key;
      named.code = KeyCodes::Of(key);
      return named;
    }
  }
  // Names outside the table, such as F1, come here. The key is derived from the code, the reverse
  // of what the table loop does.
  if (const auto code = KeyCodes::FromName(name)) {
    named.code = *code;
    named.key = KeyCodes::KeyOf(*code);
    return named;
  }
  return std::nullopt;
}

std::string_view KnownKeyNames() {
  return "Return, Escape, Backspace, Delete, Tab, Space, Left, Right, Up, Down, Home, End, F1-F12, "
         "a letter, digit or sign (each may follow Alt+)";
}

}  // namespace engine

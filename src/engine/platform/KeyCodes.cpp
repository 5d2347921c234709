#include "engine/platform/KeyCodes.h"

#include "engine/services/Caseless.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {

struct NamedCode {
  std::string_view name;
  std::int32_t code;
  Key key;
};

// The first name of a code is the one shown.
constexpr std::array<NamedCode, 16> kNamed{{
    {"Enter", KeyCodes::Return, Key::Return},
    {"Return", KeyCodes::Return, Key::Return},
    {"Esc", KeyCodes::Escape, Key::Escape},
    {"Escape", KeyCodes::Escape, Key::Escape},
    {"Backspace", KeyCodes::Backspace, Key::Backspace},
    {"Tab", KeyCodes::Tab, Key::Tab},
    {"Space", KeyCodes::Space, Key::Space},
    {"Delete", KeyCodes::Delete, Key::Delete},
    {"Del", KeyCodes::Delete, Key::Delete},
    {"Up", KeyCodes::Up, Key::Up},
    {"Down", KeyCodes::Down, Key::Down},
    {"Left", KeyCodes::Left, Key::Left},
    {"Right", KeyCodes::Right, Key::Right},
    {"Home", KeyCodes::Home, Key::Home},
    {"End", KeyCodes::End, Key::End},
    {"F11", KeyCodes::F11, Key::F11},
}};

struct NamedPad {
  std::string_view name;
  std::string_view longName;
};

constexpr std::array<NamedPad, kPadButtonCount> kPads{{
    {"", "None"},
    {"A", "A"},
    {"B", "B"},
    {"X", "X"},
    {"Y", "Y"},
    {"Back", "Select"},
    {"Guide", "Home"},
    {"Start", "Menu"},
    {"LS", "LeftStick"},
    {"RS", "RightStick"},
    {"LB", "LeftShoulder"},
    {"RB", "RightShoulder"},
    {"Up", "DPadUp"},
    {"Down", "DPadDown"},
    {"Left", "DPadLeft"},
    {"Right", "DPadRight"},
    {"LT", "LeftTrigger"},
    {"RT", "RightTrigger"},
}};

}  // namespace

std::int32_t KeyCodes::Of(Key key) {
  for (const NamedCode& n : kNamed) {
    if (n.key == key) return n.code;
  }
  return 0;
}

Key KeyCodes::KeyOf(std::int32_t code) {
  for (const NamedCode& n : kNamed) {
    if (n.code == code) return n.key;
  }
  return Key::Other;
}

std::string KeyCodes::Name(std::int32_t code) {
  if (code == 0) return {};
  for (const NamedCode& n : kNamed) {
    if (n.code == code) return std::string(n.name);
  }
  if (code >= F1 && code < F1 + 12) return "F" + std::to_string(code - F1 + 1);
  if (code > Space && code < Delete) {
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(code))));
  }
  return "Key " + std::to_string(code);
}

std::optional<std::int32_t> KeyCodes::FromName(std::string_view name) {
  for (const NamedCode& n : kNamed) {
    if (EqualsIgnoreCase(name, n.name)) return n.code;
  }
  if (name.size() == 1 && name[0] > ' ' && name[0] < 127) {
    return static_cast<std::int32_t>(std::tolower(static_cast<unsigned char>(name[0])));
  }
  if ((name.size() == 2 || name.size() == 3) && (name[0] == 'F' || name[0] == 'f')) {
    int n = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + (c - '0');
    }
    if (n >= 1 && n <= 12) return F1 + n - 1;
  }
  return std::nullopt;
}

std::string_view KeyCodes::PadName(PadButton button) {
  const int i = static_cast<int>(button);
  if (i < 0 || i >= kPadButtonCount) return {};
  return kPads[static_cast<std::size_t>(i)].name;
}

std::optional<PadButton> KeyCodes::PadFromName(std::string_view name) {
  for (int i = 1; i < kPadButtonCount; ++i) {
    const NamedPad& n = kPads[static_cast<std::size_t>(i)];
    if (EqualsIgnoreCase(name, n.name) || EqualsIgnoreCase(name, n.longName))
      return static_cast<PadButton>(i);
  }
  return std::nullopt;
}

}  // namespace engine

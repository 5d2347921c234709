#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

// Keys the toolkit reacts to; other keys arrive as Other with their SDL key code.
enum class Key : int {
  Other = 0,
  Backspace,
  Delete,
  Return,
  Escape,
  Tab,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  Space,
  F11,
};

// One input event of a frame. Mouse and touch are both "the pointer": there is one, and
// a second finger while the first is down is ignored. Positions are in window pixels
// (the renderer's output pixels), y down.
struct InputEvent {
  enum class Type : std::uint8_t {
    PointerDown,
    PointerMove,
    PointerUp,
    Wheel,  // wheelY > 0 scrolls content up (towards its start)
    KeyDown,
    KeyUp,
    TextInput,  // text holds UTF-8 typed characters
    Resized,
    Quit,
  };

  Type type = Type::PointerMove;
  float x = 0.f;
  float y = 0.f;
  float wheelX = 0.f;
  float wheelY = 0.f;
  Key key = Key::Other;
  std::int32_t keyCode = 0;
  bool alt = false;             // key events: an Alt key was held
  std::array<char, 32> text{};  // NUL-terminated
  bool repeat = false;          // KeyDown: the key's auto-repeat, not a new press
  // When it happened, in seconds on the clock of Time::UnscaledTime; negative: unknown (the
  // frame that delivers it stands for it).
  double time = -1.0;

  std::string_view Text() const { return std::string_view(text.data()); }

  static InputEvent Pointer(Type type, float x, float y) {
    InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    return e;
  }
  // Text longer than 31 bytes is cut at a character boundary.
  static InputEvent TypedText(std::string_view utf8);
  static InputEvent KeyPress(Key key, bool down = true, bool alt = false) {
    InputEvent e;
    e.type = down ? Type::KeyDown : Type::KeyUp;
    e.key = key;
    e.alt = alt;
    return e;
  }
};

}  // namespace engine

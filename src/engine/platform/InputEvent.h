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

// The buttons of a game pad, laid out as SDL's game controllers name them (A at the bottom of
// the face buttons, B to its right). The left stick also arrives as the d-pad; the triggers
// arrive as buttons once pulled past half way.
enum class PadButton : int {
  None = 0,
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  LeftTrigger,
  RightTrigger,
};
inline constexpr int kPadButtonCount = static_cast<int>(PadButton::RightTrigger) + 1;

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
    PadDown,  // pad holds the button
    PadUp,
  };

  Type type = Type::PointerMove;
  float x = 0.f;
  float y = 0.f;
  float wheelX = 0.f;
  float wheelY = 0.f;
  Key key = Key::Other;
  std::int32_t keyCode = 0;  // key events: the key's code (SDL's: a letter is its lower case)
  PadButton pad = PadButton::None;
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
  // A named key, with its code filled in.
  static InputEvent KeyPress(Key key, bool down = true, bool alt = false);
  // A key by its code (a letter: its lower-case character), with its name filled in.
  static InputEvent KeyCodePress(std::int32_t code, bool down = true);
  static InputEvent PadPress(PadButton button, bool down = true) {
    InputEvent e;
    e.type = down ? Type::PadDown : Type::PadUp;
    e.pad = button;
    return e;
  }
};

}  // namespace engine

#include "engine/platform/InputEvent.h"

#include <algorithm>

#include "engine/platform/KeyCodes.h"

namespace engine {

InputEvent InputEvent::TypedText(std::string_view utf8) {
  InputEvent e;
  e.type = Type::TextInput;
  size_t n = std::min(utf8.size(), e.text.size() - 1);
  // Never split a UTF-8 sequence: back off over continuation bytes.
  while (n > 0 && n < utf8.size() && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
  for (size_t i = 0; i < n; ++i) e.text[i] = utf8[i];
  e.text[n] = '\0';
  return e;
}

InputEvent InputEvent::KeyPress(Key key, bool down, bool alt) {
  InputEvent e;
  e.type = down ? Type::KeyDown : Type::KeyUp;
  e.key = key;
  e.keyCode = KeyCodes::Of(key);
  e.alt = alt;
  return e;
}

InputEvent InputEvent::KeyCodePress(std::int32_t code, bool down) {
  InputEvent e;
  e.type = down ? Type::KeyDown : Type::KeyUp;
  e.key = KeyCodes::KeyOf(code);
  e.keyCode = code;
  return e;
}

}  // namespace engine

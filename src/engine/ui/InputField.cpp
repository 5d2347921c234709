/*
 * Edits one line of UTF-8 text and mirrors it into a text object. A click activates the field,
 * which remembers the current text and starts text input; OnTextInput and OnKey then build new
 * strings and hand them to SetText, which stores, shows and reports them. Return, Escape,
 * deselection and disabling all end in DeactivateInputField, where m_focused makes sure that one
 * editing session ends once. Lengths and limits count code points, not bytes.
 */
#include "engine/ui/InputField.h"

#include "engine/platform/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFields.h"

namespace engine {

namespace {

// The high bits of the first byte give the length: 0xC3 shifted right by 5 is 6, so two bytes.
// Continuation bytes, 0x80 to 0xBF, give 0.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 0;  // not a lead byte
}

// Strips the marker bits and joins the rest: C3 A9 gives (3 << 6) | 0x29, which is 0xE9. The
// caller must make sure that `len` is 1 to 4 and that many bytes are there.
std::uint32_t Decode(std::string_view s, size_t len) {
  auto b = [&](size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s[i])); };
  switch (len) {
    case 1:
      return b(0);
    case 2:
      return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3:
      return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    default:
      return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
  }
}

// Counts the bytes that are not continuation bytes (10xxxxxx), so "aé" has three bytes but counts
// as 2.
size_t CountCharacters(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

}  // namespace

// `current` is the text built up so far, not m_text, so the rules also hold within one batch:
// "1.2.3" typed into an empty decimal field at once leaves "1.23".
bool InputField::Accepts(std::uint32_t cp, const std::string& current) const {
  const std::size_t length = current.size();
  if (cp < 0x20 || cp == 0x7F) return false;  // control characters never enter the text
  const bool digit = cp >= '0' && cp <= '9';
  switch (contentType) {
    case ContentType::IntegerNumber:
      return digit || (cp == '-' && length == 0);
    case ContentType::DecimalNumber:
      return digit || (cp == '-' && length == 0) ||
             (cp == '.' && current.find('.') == std::string::npos);
    case ContentType::Pin:
      return digit;
    case ContentType::Alphanumeric:
      return digit || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
    case ContentType::Standard:
    case ContentType::Password:
    default:
      return true;
  }
}

void InputField::SetText(std::string text, bool notify) {
  if (characterLimit > 0) {
    size_t count = 0, i = 0;
    // Stops on the first byte of the first character over the limit, so no character is split:
    // with a limit of 2, "éab" is cut at byte 3 to "éa". Within the limit, i reaches the end and
    // nothing is cut.
    for (; i < text.size(); ++i) {
      if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 &&
          ++count > static_cast<size_t>(characterLimit))
        break;
    }
    text.resize(i);
  }
  // Setting the same text again neither redraws nor raises onValueChanged.
  if (text == m_text) return;
  m_text = std::move(text);
  Show();
  if (notify) onValueChanged.Invoke(m_text);
}

Text* InputField::TextComponent() const {
  // The cast lets a const getter hand its stored handle and name to ResolvePending.
  auto& self = const_cast<InputField&>(*this);
  GameObject* o = self.ResolvePending(self.m_textObject, self.m_textName);
  return o ? o->GetComponent<Text>() : nullptr;
}

void InputField::SetTextComponent(Text* text) {
  m_textObject = text ? &text->GetGameObject() : nullptr;
  // Drops the name loaded from data, so the object given here is the one reference left.
  m_textName.clear();
  Show();
}

Graphic* InputField::Placeholder() const {
  auto& self = const_cast<InputField&>(*this);
  GameObject* o = self.ResolvePending(self.m_placeholderObject, self.m_placeholderName);
  return o ? o->GetComponent<Graphic>() : nullptr;
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  m_placeholderObject = placeholder ? &placeholder->GetGameObject() : nullptr;
  m_placeholderName.clear();
  Show();
}

void InputField::Show() {
  if (Text* t = TextComponent()) {
    // What the player typed is shown as typed, tags included.
    t->SetSupportRichText(false);
    std::string shown;
    if (contentType == ContentType::Password || contentType == ContentType::Pin) {
      // One star for each character, not for each byte.
      shown.assign(CountCharacters(m_text), '*');
    } else {
      shown = m_text;
    }
    // The cursor exists only in the shown string and never enters m_text.
    if (m_focused) shown += '|';
    t->SetText(std::move(shown));
  }
  if (Graphic* p = Placeholder()) p->SetEnabled(m_text.empty() && !m_focused);
}

void InputField::ActivateInputField() {
  // The m_focused test keeps a second click during editing from overwriting m_original, which
  // Escape needs.
  if (m_focused || !IsInteractable()) return;
  m_focused = true;
  m_original = m_text;
  if (auto* g = GetGameObject().GetComponent<Graphic>()) {
    PixelRect r = g->ScreenRectPixels(Screen::Height());
    Input::StartTextInput(r.x, r.y, r.w, r.h);
  } else {
    Input::StartTextInput(0, 0, 0, 0);
  }
  Show();
}

void InputField::DeactivateInputField() {
  if (!m_focused) return;
  // Cleared first, so Show leaves out the cursor and a call that comes back in, such as OnDeselect
  // when Return clears the selection, stops at the test above and onEndEdit is raised once.
  m_focused = false;
  Input::StopTextInput();
  Show();
  onEndEdit.Invoke(m_text);
}

void InputField::OnPointerClick(PointerEventData&) {
  ActivateInputField();
}

void InputField::OnSelect() {}

void InputField::OnDeselect() {
  DeactivateInputField();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // A field disabled during editing still raises onEndEdit.
  DeactivateInputField();
}

void InputField::OnTextInput(std::string_view utf8) {
  if (!m_focused) return;
  // Works on a copy, so a batch of several characters raises onValueChanged at most once.
  std::string next = m_text;
  size_t count = CountCharacters(next);
  for (size_t i = 0; i < utf8.size();) {
    size_t len = SequenceLength(static_cast<unsigned char>(utf8[i]));
    if (len == 0 || i + len > utf8.size()) break;  // broken UTF-8: stop at the damage
    std::uint32_t cp = Decode(utf8.substr(i), len);
    if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
    // A refused character is skipped and the rest of the batch still goes in.
    if (Accepts(cp, next)) {
      next.append(utf8.substr(i, len));
      ++count;
    }
    i += len;
  }
  SetText(std::move(next));
}

void InputField::OnKey(Key key) {
  if (!m_focused) return;
  switch (key) {
    case Key::Backspace: {
      if (m_text.empty()) return;
      // Walks back to the first byte of the last character: in "aé" it goes from byte 2 to byte 1
      // and keeps "a".
      size_t end = m_text.size() - 1;
      while (end > 0 && (static_cast<unsigned char>(m_text[end]) & 0xC0) == 0x80) --end;
      SetText(m_text.substr(0, end));
      break;
    }
    case Key::Return:
      DeactivateInputField();
      // An onEndEdit handler may already have selected something else, so the selection is cleared
      // only if it is still this object.
      if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelected() == &GetGameObject())
        es->SetSelectedGameObject(nullptr);
      break;
    case Key::Escape:
      // Restored before the editing ends, so onValueChanged comes first, if the text differs, and
      // onEndEdit receives the original text.
      SetText(m_original);
      DeactivateInputField();
      if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelected() == &GetGameObject())
        es->SetSelectedGameObject(nullptr);
      break;
    default:
      break;
  }
}

void InputField::Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) {
  Selectable::Deserialize(fields, context);
  ReadEnumField(fields, "contentType", contentType, 6, context);
  ReadField(fields, "characterLimit", characterLimit, context);
  if (characterLimit < 0)
    ThrowFieldError("characterLimit", "expected 0 (no limit) or more", context);
  std::string text;
  // Comes after characterLimit because SetText cuts to it. Loading does not raise onValueChanged.
  if (ReadField(fields, "text", text, context)) SetText(std::move(text), false);
  // These references are read after the text, which reaches them through the Show in OnEnable.
  m_textObject = ReadObjectRefField(fields, "textComponent", context, m_textName);
  m_placeholderObject = ReadObjectRefField(fields, "placeholder", context, m_placeholderName);
}

}  // namespace engine

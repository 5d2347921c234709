#pragma once

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;

// A one-line text entry. Pressing it starts editing (the window delivers typed text);
// Backspace deletes the last character, Return ends editing (onEndEdit), Escape ends it
// and restores the text it started with, and pressing elsewhere ends it too. Typed
// characters that the content type does not allow, or beyond the character limit, are
// dropped. The text shows in `textComponent` (rich-text tags shown as typed), the
// placeholder only while the text is empty.
class InputField : public Selectable, public IPointerClickHandler, public IKeyboardHandler {
 public:
  enum class ContentType : int {
    Standard = 0,
    IntegerNumber = 1,
    DecimalNumber = 2,
    Alphanumeric = 3,
    Password = 4,
    Pin = 5,
  };

  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // in characters; 0 = no limit

  const std::string& GetText() const { return m_text; }
  // Replaces the text (cut to the limit; not filtered: code may set anything).
  void SetText(std::string text, bool notify = true);
  bool IsFocused() const { return m_focused; }
  void ActivateInputField();
  void DeactivateInputField();

  Text* TextComponent() const;
  void SetTextComponent(Text* text);
  Graphic* Placeholder() const;
  void SetPlaceholder(Graphic* placeholder);

  void OnPointerClick(PointerEventData& data) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(std::string_view utf8) override;
  void OnKey(Key key) override;
  void Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) override;

 protected:
  void OnEnable() override { Show(); }
  void OnDisable() override;

 private:
  bool Accepts(std::uint32_t codePoint, const std::string& current) const;
  void Show();

  std::string m_text;
  std::string m_original;  // the text when editing began (Escape restores it)
  bool m_focused = false;
  Handle<GameObject> m_textObject;
  std::string m_textName;
  Handle<GameObject> m_placeholderObject;
  std::string m_placeholderName;
};

}  // namespace engine

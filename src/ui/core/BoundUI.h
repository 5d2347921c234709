#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/render/Color.h"
#include "ui/core/UIBase.h"

namespace engine {
class Image;
class Text;
}

namespace vornel {

// A screen whose controls are named by its asset: every string field of the screen component
// is a path from the screen's root ("goBtn": "Frame/Panel/GoBtn"), looked up by the field's
// name. A field or object the code asks for and the asset lacks is logged once, naming the
// asset, the field and the path, and the screen goes on without it.
//
// It also re-fills itself when the language changes (Refresh), so texts taken from the text
// table follow a language switch while the screen is open.
class BoundUI : public UIBase {
 public:
  void Awake() override;
  void OnDestroy() override;

  // Re-fills every text the screen sets itself. Runs on a language change; screens also call
  // it after a change they observe.
  virtual void Refresh() {}

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

  // The object a field names, or nullptr (logged) when the field or the object is missing.
  engine::GameObject* Ref(std::string_view field) const;
  template <typename T>
  T* Ref(std::string_view field) const {
    engine::GameObject* go = Ref(field);
    if (go == nullptr) return nullptr;
    T* found = go->GetComponent<T>();
    if (found == nullptr) Missing(field, "the component it needs");
    return found;
  }
  bool HasRef(std::string_view field) const { return m_refs.contains(field); }

  // Gives `image` a sprite by name: "UI/..." names are the screens' own images, any other
  // "<atlas>/<sprite>" name comes from that atlas. Empty or missing: the image is
  // left clear, and `fallback` is tried first when given.
  static void SetImage(engine::Image* image, const std::string& sprite, const std::string& fallback = {});

 protected:
  // Calls `action` on a click of the Button the field names, while this screen exists.
  void OnClick(std::string_view field, std::function<void()> action);
  // Calls `action` when the Toggle the field names changes, while this screen exists.
  void OnToggle(std::string_view field, std::function<void(bool)> action);
  void SetText(std::string_view field, std::string text);
  void SetTextColor(std::string_view field, const engine::Color& color);
  void Show(std::string_view field, bool shown);

  // A new list item from `assetPath` under `parent`, in the screen's font; kept in `list` so
  // ClearList(list) removes it. Null (logged) when the asset is missing.
  engine::GameObject* AddItem(const char* assetPath, engine::GameObject* parent,
                              std::vector<engine::GameObject*>& list);
  // Places the items of a list in rows of `perRow` from the parent's top, centred, each
  // row `gap` px apart (sizes come from the item asset).
  static void LayoutGrid(const std::vector<engine::GameObject*>& items, int perRow, float gap,
                         bool centred = true);

  // Stacks items top-down from `top` px below the parent's top edge, `gap` apart, centred;
  // returns the y below the last one. With `content`, its height grows to hold them.
  static float StackVertical(const std::vector<engine::GameObject*>& items, float gap,
                             float top = 0.0f, engine::GameObject* content = nullptr);

  // Clicks on a control inside a list item.
  static void OnItemClick(engine::GameObject* item, std::function<void()> action);
  static void SetItemText(engine::GameObject* item, std::string_view path, std::string text);
  // The sprite of the Image at `path` in an item (the item itself for an empty path).
  static void SetItemImage(engine::GameObject* item, std::string_view path, const std::string& sprite);

 private:
  void Missing(std::string_view field, std::string_view what) const;

  std::map<std::string, std::string, std::less<>> m_refs;
  mutable std::map<std::string, engine::Handle<engine::GameObject>, std::less<>> m_found;
  mutable std::vector<std::string> m_reported;
  int m_languageListener = 0;
};

}  // namespace vornel

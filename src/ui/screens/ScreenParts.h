#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeName.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace vornel {

class UIBase;

// Finding a screen's parts by their path from the screen's root. A part the screen needs and
// its asset lacks is logged once, naming the asset and the path, and reads as nullptr.
struct ScreenParts {
  static engine::GameObject* Find(const UIBase& screen, std::string_view path);
  template <typename T>
  static T* Get(const UIBase& screen, std::string_view path) {
    engine::GameObject* go = Find(screen, path);
    if (go == nullptr) return nullptr;
    T* component = go->GetComponent<T>();
    if (component == nullptr) Missing(screen, path, engine::SimpleTypeName(typeid(T)));
    return component;
  }
  // Calls `onClick` on each click of the Button at `path`, while the screen exists.
  // False (logged) when there is no such button.
  static bool Bind(UIBase& screen, std::string_view path, std::function<void()> onClick);
  // Sets the Text at `path`; nothing (logged) when missing.
  static void SetText(const UIBase& screen, std::string_view path, std::string_view text);
  // Shows or hides the object at `path`; nothing (logged) when missing.
  static void Show(const UIBase& screen, std::string_view path, bool shown);
  // Sets the sprite of the Image at `path`; nothing (logged) when missing.
  static void SetSprite(const UIBase& screen, std::string_view path, const std::string& sprite);

  // The same for the parts of an item (a list entry built from an item prefab); a missing
  // part of an item is left alone silently (items may leave parts out).
  static void SetItemText(engine::GameObject& item, std::string_view path, const std::string& text);
  static void SetItemSprite(engine::GameObject& item, std::string_view path,
                            const std::string& sprite);
  // Places the `index`-th item of a list below the ones before it, `gap` px apart.
  static void StackItem(engine::GameObject& item, int index, float gap);

 private:
  static void Missing(const UIBase& screen, std::string_view path, std::string_view what);
};

}  // namespace vornel

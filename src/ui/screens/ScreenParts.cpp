/*
 * Looks up parts of a screen by path and applies one change to each: a click listener, a text, a
 * sprite, visibility or a position. Screen lookups go through Find, directly or by way of Get, so
 * a path that leads nowhere ends in Missing with an error in the log, and the setter then does
 * nothing. The item variants search from the item itself and skip that log.
 */
#include "ui/screens/ScreenParts.h"

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/core/BoundUI.h"
#include "ui/core/UIBase.h"

namespace vornel {

engine::GameObject* ScreenParts::Find(const UIBase& screen, std::string_view path) {
  engine::GameObject* go = screen.GetGameObject().Find(path);
  if (go == nullptr) Missing(screen, path, "object");
  return go;
}

bool ScreenParts::Bind(UIBase& screen, std::string_view path, std::function<void()> onClick) {
  auto* button = Get<engine::Button>(screen, path);
  if (button == nullptr) return false;
  // The listener keeps a handle instead of a bare pointer, so a click that comes after the screen
  // is destroyed reads null and does not run onClick, which may have captured the screen.
  engine::Handle<UIBase> self(&screen);
  button->onClick.AddListener([self, onClick = std::move(onClick)] {
    if (self.Get() != nullptr) onClick();
  });
  return true;
}

void ScreenParts::SetText(const UIBase& screen, std::string_view path, std::string_view text) {
  if (auto* label = Get<engine::Text>(screen, path)) label->SetText(text);
}

void ScreenParts::Show(const UIBase& screen, std::string_view path, bool shown) {
  if (engine::GameObject* go = Find(screen, path)) go->SetActive(shown);
}

void ScreenParts::SetSprite(const UIBase& screen, std::string_view path,
                            const std::string& sprite) {
  // Atlas sprites ("Skill/sharpen") and sprite files ("UI/...") alike.
  if (auto* image = Get<engine::Image>(screen, path)) BoundUI::SetImage(image, sprite);
}

void ScreenParts::SetItemText(engine::GameObject& item, std::string_view path,
                              const std::string& text) {
  engine::GameObject* go = item.Find(path);
  if (auto* label = go != nullptr ? go->GetComponent<engine::Text>() : nullptr) label->SetText(text);
}

void ScreenParts::SetItemSprite(engine::GameObject& item, std::string_view path,
                                const std::string& sprite) {
  engine::GameObject* go = item.Find(path);
  if (auto* image = go != nullptr ? go->GetComponent<engine::Image>() : nullptr)
    BoundUI::SetImage(image, sprite);
}

void ScreenParts::StackItem(engine::GameObject& item, int index, float gap) {
  engine::RectTransform* rt = item.GetRectTransform();
  if (rt == nullptr) return;
  // The offset uses this item's own height, so a list lines up only when its items are equally
  // tall. With height 100 and gap 10, index 2 lands at y = -220; x is kept.
  const float height = rt->SizeDelta().y;
  rt->SetAnchoredPosition({rt->AnchoredPosition().x, -static_cast<float>(index) * (height + gap)});
}

void ScreenParts::Missing(const UIBase& screen, std::string_view path, std::string_view what) {
  const std::string& asset = screen.abPath.empty() ? screen.UIName() : screen.abPath;
  engine::Log::Error("{}: no {} at {}", asset, what, path);
}

}  // namespace vornel

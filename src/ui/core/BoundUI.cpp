/*
 * Resolves the string fields of a screen asset into scene objects and lets a screen bind, fill and
 * lay out its controls by field name. Deserialize stores the paths; Ref turns a path into an
 * object on first use and caches the handle, and the field-based helpers go through it. Missing
 * keeps the lookup errors to one log line per field. The list helpers work on items built by
 * AddItem and take paths relative to the item, without the field table.
 */
#include "ui/core/BoundUI.h"

#include <algorithm>
#include <cmath>

#include "data/assets/AtlasManager.h"
#include "data/assets/ResourceManager.h"
#include "data/text/TextManager.h"
#include "engine/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/core/UIManager.h"

namespace vornel {

void BoundUI::Awake() {
  UIBase::Awake();
  // The listener is kept by TextManager, outside the screen, so it holds a handle and tests it
  // before calling Refresh.
  engine::Handle<BoundUI> self(this);
  m_languageListener = TextManager::AddRefreshListener([self] {
    if (BoundUI* ui = self.Get()) ui->Refresh();
  });
}

void BoundUI::OnDestroy() {
  if (m_languageListener != 0) TextManager::RemoveRefreshListener(m_languageListener);
  m_languageListener = 0;
  UIBase::OnDestroy();
}

// Stores paths without resolving them, so a string field that is no path does no harm until Ref
// asks for it.
void BoundUI::Deserialize(const nlohmann::ordered_json& fields,
                          const engine::FieldContext& context) {
  UIBase::Deserialize(fields, context);
  for (const auto& [key, value] : fields.items()) {
    if (value.is_string()) m_refs[key] = value.get<std::string>();
  }
}

// Reports are keyed by field alone: once a field is logged, a later failure of another kind on it
// stays silent. A goBtn whose object has no Button logs "field goBtn at Frame/Panel/GoBtn lacks
// the component it needs".
void BoundUI::Missing(std::string_view field, std::string_view what) const {
  const std::string key(field);
  if (std::find(m_reported.begin(), m_reported.end(), key) != m_reported.end()) return;
  m_reported.push_back(key);
  auto it = m_refs.find(field);
  engine::Log::Error("{} ({}): field {} {} {}", GetGameObject().Name(), abPath, field,
                     it == m_refs.end() ? "is missing" : "at " + it->second + " lacks", what);
}

// A cached handle whose object was destroyed falls through to a new search, so a rebuilt child is
// found again. Failures are not cached: each call repeats the lookup. The path "." names the
// screen's root itself.
engine::GameObject* BoundUI::Ref(std::string_view field) const {
  if (auto hit = m_found.find(field); hit != m_found.end()) {
    if (engine::GameObject* go = hit->second.Get()) return go;
  }
  auto it = m_refs.find(field);
  if (it == m_refs.end()) {
    Missing(field, "");
    return nullptr;
  }
  engine::GameObject* go = it->second == "." ? &GetGameObject() : GetGameObject().Find(it->second);
  if (go == nullptr) {
    Missing(field, "an object");
    return nullptr;
  }
  m_found[it->first] = engine::Handle<engine::GameObject>(go);
  return go;
}

// Each call adds one more listener and removes none, so bind once, not from Refresh, or a click
// runs the action several times.
void BoundUI::OnClick(std::string_view field, std::function<void()> action) {
  auto* button = Ref<engine::Button>(field);
  if (button == nullptr) return;
  engine::Handle<BoundUI> self(this);
  button->onClick.AddListener([self, action = std::move(action)] {
    if (self.Get() != nullptr) action();
  });
}

void BoundUI::OnToggle(std::string_view field, std::function<void(bool)> action) {
  auto* toggle = Ref<engine::Toggle>(field);
  if (toggle == nullptr) return;
  engine::Handle<BoundUI> self(this);
  toggle->onValueChanged.AddListener([self, action = std::move(action)](bool on) {
    if (self.Get() != nullptr) action(on);
  });
}

void BoundUI::SetText(std::string_view field, std::string text) {
  if (auto* label = Ref<engine::Text>(field)) label->SetText(std::move(text));
}

void BoundUI::SetTextColor(std::string_view field, const engine::Color& color) {
  if (auto* label = Ref<engine::Text>(field)) label->SetColor(color);
}

void BoundUI::Show(std::string_view field, bool shown) {
  if (engine::GameObject* go = Ref(field)) go->SetActive(shown);
}

// The item joins the list after a successful build, so failures leave no null entries; LayoutGrid
// and StackVertical dereference every entry unchecked.
engine::GameObject* BoundUI::AddItem(const char* assetPath, engine::GameObject* parent,
                                     std::vector<engine::GameObject*>& list) {
  if (parent == nullptr) return nullptr;
  engine::GameObject* go = ResourceManager::AllocObjectSync(assetPath, parent);
  if (go == nullptr) {
    engine::Log::Error("{}: list item {} could not be built", GetGameObject().Name(), assetPath);
    return nullptr;
  }
  UIManager::SetTextFont(go);
  list.push_back(go);
  return go;
}

// With 5 items 100 wide, perRow 3 and gap 10, the step is 110: the first row sits at x -110, 0,
// 110 and the second, holding 2, at -55 and 55. Uncentred, columns start at 50, 160, 270. Each
// item uses its own size, so rows and columns line up when the sizes match.
void BoundUI::LayoutGrid(const std::vector<engine::GameObject*>& items, int perRow, float gap,
                         bool centred) {
  // Keeps the division and remainder below from dividing by zero.
  perRow = std::max(perRow, 1);
  for (std::size_t i = 0; i < items.size(); ++i) {
    engine::RectTransform* rt = items[i]->GetRectTransform();
    if (rt == nullptr) continue;
    const engine::Vec2 size = rt->SizeDelta();
    const int row = static_cast<int>(i) / perRow;
    const int col = static_cast<int>(i) % perRow;
    const int inRow = std::min<int>(perRow, static_cast<int>(items.size()) - row * perRow);
    rt->SetAnchorMin({centred ? 0.5f : 0.f, 1.f});
    rt->SetAnchorMax({centred ? 0.5f : 0.f, 1.f});
    rt->SetPivot({0.5f, 1.f});
    const float step = size.x + gap;
    const float x = centred ? (static_cast<float>(col) - (static_cast<float>(inRow) - 1.f) / 2.f) * step
                            : size.x / 2.f + static_cast<float>(col) * step;
    rt->SetAnchoredPosition({x, -static_cast<float>(row) * (size.y + gap)});
  }
}

// From top 10 with gap 5, heights 40 and 60 land at y -10 and -55, and 120 is returned: the gap
// after the last item is included.
float BoundUI::StackVertical(const std::vector<engine::GameObject*>& items, float gap, float top,
                             engine::GameObject* content) {
  float y = top;
  for (engine::GameObject* item : items) {
    engine::RectTransform* rt = item->GetRectTransform();
    if (rt == nullptr) continue;
    rt->SetAnchorMin({0.5f, 1.f});
    rt->SetAnchorMax({0.5f, 1.f});
    rt->SetPivot({0.5f, 1.f});
    rt->SetAnchoredPosition({0.f, -y});
    y += rt->SizeDelta().y + gap;
  }
  if (content != nullptr) {
    if (engine::RectTransform* rt = content->GetRectTransform())
      rt->SetSizeDelta({rt->SizeDelta().x, y});
  }
  return y;
}

// Unlike OnClick there is no check that the screen still exists, so what the action captures must
// live as long as the item can be clicked.
void BoundUI::OnItemClick(engine::GameObject* item, std::function<void()> action) {
  auto* button = item != nullptr ? item->GetComponent<engine::Button>() : nullptr;
  if (button == nullptr) return;
  button->onClick.AddListener(std::move(action));
}

// A missing item, object or label is skipped without a log line, unlike the field-based SetText.
void BoundUI::SetItemText(engine::GameObject* item, std::string_view path, std::string text) {
  engine::GameObject* go = item != nullptr ? item->Find(std::string(path)) : nullptr;
  auto* label = go != nullptr ? go->GetComponent<engine::Text>() : nullptr;
  if (label != nullptr) label->SetText(std::move(text));
}

}  // namespace vornel

namespace vornel {

void BoundUI::SetItemImage(engine::GameObject* item, std::string_view path, const std::string& sprite) {
  engine::GameObject* go = item != nullptr ? (path.empty() ? item : item->Find(std::string(path))) : nullptr;
  SetImage(go != nullptr ? go->GetComponent<engine::Image>() : nullptr, sprite);
}

// Overwrites the image's colour with white or clear, so a custom tint has to be set after this
// call.
void BoundUI::SetImage(engine::Image* image, const std::string& sprite, const std::string& fallback) {
  if (image == nullptr) return;
  // A sprite shows in its own colours; without one the slot stays empty rather than a block.
  const auto showing = [image](bool shown) { image->SetColor(shown ? engine::Color::White() : engine::Color::Clear()); };
  if (sprite.rfind("UI/", 0) == 0) {
    image->SetSpritePath(sprite);
    showing(true);
    return;
  }
  const engine::Sprite* found = sprite.empty() ? nullptr : AtlasManager::GetSprite(sprite);
  // The nested call passes no fallback of its own, so the retry goes one level deep at most.
  if (found == nullptr && !fallback.empty()) {
    SetImage(image, fallback);
    return;
  }
  image->SetSprite(found);
  showing(found != nullptr);
}

}  // namespace vornel

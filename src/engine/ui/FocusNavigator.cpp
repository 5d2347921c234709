#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Bindings.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Screen.h"
#include "engine/services/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/IPassThroughView.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Above every screen, tip and fade the game draws.
constexpr int kFocusHighlightOrder = 32000;
// The highlight's rim: thickness and gap around the control, in reference pixels (scaled
// with the control's canvas).
constexpr float kFocusRim = 7.f;
constexpr float kFocusGap = 5.f;
// The rim's colour: the warm gold of what matters, brighter than any control's own rim.
constexpr Color kFocusRimColor{1.f, 0.86f, 0.45f, 1.f};
// A held d-pad direction: first repeat, then every (seconds).
constexpr double kFocusRepeatDelay = 0.4;
constexpr double kFocusRepeatEvery = 0.12;
// How many controls that lost the focus to a dialog are remembered.
constexpr std::size_t kFocusMemory = 8;
constexpr Color kFocusShadowColor{0.05f, 0.03f, 0.06f, 0.85f};

bool FocusPassesThrough(const GameObject& o) {
  for (const auto& c : o.Components()) {
    if (auto* view = dynamic_cast<const IPassThroughView*>(c.get()); view && view->PassesThrough())
      return true;
  }
  return false;
}

bool FocusIsSelfOrBelow(const GameObject* o, const GameObject& target) {
  for (; o != nullptr; o = o->Parent()) {
    if (o == &target) return true;
  }
  return false;
}

Rect FocusRectOf(const GameObject& o) {
  const RectTransform* rt = o.GetRectTransform();
  return rt != nullptr ? rt->ScreenRect() : Rect{};
}

Vec2 FocusUnit(FocusNavigator::Direction d) {
  switch (d) {
    case FocusNavigator::Direction::Up:
      return {0.f, 1.f};
    case FocusNavigator::Direction::Down:
      return {0.f, -1.f};
    case FocusNavigator::Direction::Left:
      return {-1.f, 0.f};
    case FocusNavigator::Direction::Right:
      return {1.f, 0.f};
  }
  return {};
}

// How far apart two spans are along one axis (0 when they overlap).
float FocusGap(float aMin, float aMax, float bMin, float bMax) {
  if (bMax < aMin) return aMin - bMax;
  if (bMin > aMax) return bMin - aMax;
  return 0.f;
}

// The scale from reference pixels to screen pixels at `o` (its outermost element's scale).
float FocusScaleAt(const GameObject& o) {
  const RectTransform* top = nullptr;
  for (const GameObject* p = &o; p != nullptr; p = p->Parent()) {
    if (const RectTransform* rt = p->GetRectTransform()) top = rt;
  }
  const float s = top != nullptr ? top->ScreenScale().x : 1.f;
  return s > 0.f ? s : 1.f;
}

bool FocusIsCandidate(const GameObject& o) {
  if (!o.ActiveInHierarchy()) return false;
  const auto* s = o.GetComponent<Selectable>();
  return s != nullptr && s->IsInteractable() && FocusNavigator::Reachable(o);
}

}  // namespace

FocusNavigator::~FocusNavigator() = default;

bool FocusNavigator::Reachable(const GameObject& control) {
  const RectTransform* rt = control.GetRectTransform();
  if (rt == nullptr) return false;
  const Rect r = rt->ScreenRect();
  const Vec2 centre = r.Center();
  const Vec2 screen = Screen::Size();
  if (r.width <= 0.f || r.height <= 0.f || centre.x < 0.f || centre.y < 0.f ||
      centre.x >= screen.x || centre.y >= screen.y)
    return false;
  static std::vector<RaycastResult> hits;  // main thread only; kept warm
  UiSystem::RaycastAll(centre, hits);
  auto* target = const_cast<GameObject*>(&control);
  for (const RaycastResult& hit : hits) {
    if (hit.gameObject == nullptr || FocusPassesThrough(*hit.gameObject)) continue;
    if (FocusIsSelfOrBelow(hit.gameObject, control)) return true;
    // A control lying on another that takes its taps (a label's button) is reached through it.
    return FocusIsSelfOrBelow(&control, *hit.gameObject) &&
           ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.gameObject) ==
               ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
  }
  return false;
}

void FocusNavigator::Candidates(std::vector<Selectable*>& out) {
  out.clear();
  UiSystem::PrepareCanvases();
  static std::vector<Selectable*> found;
  for (std::size_t s = 0; s < SceneManager::LoadedSceneCount(); ++s) {
    Scene& scene = SceneManager::LoadedScene(s);
    for (std::size_t r = 0; r < scene.RootCount(); ++r) {
      GameObject* root = scene.Root(r);
      if (root == nullptr || !root->ActiveInHierarchy()) continue;
      root->GetComponentsInChildren<Selectable>(found);
      for (Selectable* sel : found) {
        if (FocusIsCandidate(sel->GetGameObject())) out.push_back(sel);
      }
    }
  }
}

bool FocusNavigator::EditingText() const {
  GameObject* selected = m_events.CurrentSelected();
  const auto* field = selected != nullptr ? selected->GetComponent<InputField>() : nullptr;
  return field != nullptr && field->IsFocused();
}

bool FocusNavigator::HandleEvent(const InputEvent& e) {
  using T = InputEvent::Type;
  if (s_capture) {
    if ((e.type == T::KeyDown && !e.repeat) || e.type == T::PadDown || e.type == T::PointerDown) {
      auto take = std::move(s_capture);
      s_capture = nullptr;
      take(e);
      return e.type != T::PointerDown;  // a tap that cancels still taps
    }
  }
  if (e.type == T::PointerDown) {
    m_visible = false;
    m_heldPad = PadButton::None;
    HideHighlight();
    return false;
  }
  if (e.type == T::PadUp && e.pad == m_heldPad) m_heldPad = PadButton::None;
  const bool key = e.type == T::KeyDown;
  if (!key && e.type != T::PadDown) return false;
  if (key && EditingText()) return false;  // typing: the keys belong to the field
  Bindings::DefineMenu();
  if (Bindings::IsDown(Bindings::Back, e)) return s_back && s_back();
  if (Bindings::IsDown(Bindings::Confirm, e)) {
    if (!m_visible || m_focused.Get() == nullptr) {
      Focus(m_focused.Get() != nullptr && FocusIsCandidate(*m_focused.Get())
                ? m_focused.Get()
                : Nearest(Screen::Size() * 0.5f));
      return true;
    }
    Confirm(e.time);
    return true;
  }
  static constexpr std::pair<std::string_view, Direction> kMoves[] = {
      {Bindings::Up, Direction::Up},
      {Bindings::Down, Direction::Down},
      {Bindings::Left, Direction::Left},
      {Bindings::Right, Direction::Right}};
  for (const auto& [action, direction] : kMoves) {
    if (Bindings::IsDown(action, e, /*repeats=*/true)) {
      Move(direction);
      if (e.type == T::PadDown) {
        m_heldPad = e.pad;
        m_heldDirection = direction;
        m_nextRepeat = Time::UnscaledTime() + kFocusRepeatDelay;
      }
      return true;
    }
  }
  return false;
}

void FocusNavigator::Focus(GameObject* control) {
  m_focused = control;
  m_visible = true;
  if (control != nullptr) {
    m_lastRect = FocusRectOf(*control);
    // Keys go where the focus is, as they go to the last pressed control.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(control) == control)
      m_events.SetSelectedGameObject(control);
  }
  ShowHighlight();
}

GameObject* FocusNavigator::Nearest(Vec2 from) const {
  Candidates(m_candidates);
  GameObject* best = nullptr;
  float bestDistance = 0.f;
  for (Selectable* s : m_candidates) {
    const Vec2 d = FocusRectOf(s->GetGameObject()).Center() - from;
    const float distance = d.x * d.x + d.y * d.y;
    if (best == nullptr || distance < bestDistance) {
      best = &s->GetGameObject();
      bestDistance = distance;
    }
  }
  return best;
}

GameObject* FocusNavigator::InDirection(const Rect& from, Direction direction) const {
  Candidates(m_candidates);
  const Vec2 dir = FocusUnit(direction);
  const bool vertical = dir.x == 0.f;
  GameObject* best = nullptr;
  float bestScore = 0.f;
  for (Selectable* s : m_candidates) {
    GameObject* o = &s->GetGameObject();
    if (o == m_focused.Get()) continue;
    const Rect r = FocusRectOf(*o);
    const Vec2 d = r.Center() - from.Center();
    const float along = d.x * dir.x + d.y * dir.y;
    if (along <= 1.f) continue;
    // Controls in the same row (or column) come first; others pay for how far off they lie,
    // and one more off to the side than ahead is not in that direction at all.
    const float across = vertical ? FocusGap(from.x, from.x + from.width, r.x, r.x + r.width)
                                  : FocusGap(from.y, from.y + from.height, r.y, r.y + r.height);
    const float aside = std::abs(vertical ? d.x : d.y);
    if (across > 0.f && aside > along) continue;
    const float score = along + 3.f * across;
    if (best == nullptr || score < bestScore) {
      best = o;
      bestScore = score;
    }
  }
  return best;
}

bool FocusNavigator::StepSlider(Direction direction) {
  if (direction != Direction::Left && direction != Direction::Right) return false;
  GameObject* focused = m_focused.Get();
  auto* slider = focused != nullptr ? focused->GetComponent<Slider>() : nullptr;
  if (slider == nullptr) return false;
  const float range = slider->MaxValue() - slider->MinValue();
  float step = range / 10.f;
  if (slider->WholeNumbers()) step = std::max(1.f, std::round(step));
  slider->SetValue(slider->Value() + (direction == Direction::Right ? step : -step));
  return true;
}

bool FocusNavigator::ScrollTowards(Direction direction) {
  GameObject* focused = m_focused.Get();
  if (focused == nullptr) return false;
  ScrollRect* scroll = nullptr;
  for (GameObject* p = focused->Parent(); p != nullptr && scroll == nullptr; p = p->Parent())
    scroll = p->GetComponent<ScrollRect>();
  if (scroll == nullptr || scroll->Content() == nullptr) return false;
  const Vec2 dir = FocusUnit(direction);
  if ((dir.x != 0.f && !scroll->horizontal) || (dir.y != 0.f && !scroll->vertical)) return false;
  // Half a view further along: the controls that come into sight can then take the focus.
  const Rect view = FocusRectOf(scroll->Viewport() ? scroll->Viewport()->GetGameObject()
                                                   : scroll->GetGameObject());
  const Rect content = scroll->Content()->ScreenRect();
  const Vec2 before = scroll->NormalizedPosition();
  Vec2 next = before;
  if (dir.y != 0.f && content.height > view.height)
    next.y = std::clamp(before.y + dir.y * 0.5f * view.height / (content.height - view.height), 0.f,
                        1.f);
  if (dir.x != 0.f && content.width > view.width)
    next.x =
        std::clamp(before.x + dir.x * 0.5f * view.width / (content.width - view.width), 0.f, 1.f);
  if (next == before) return false;
  scroll->SetNormalizedPosition(next);
  return true;
}

void FocusNavigator::Move(Direction direction) {
  GameObject* focused = m_focused.Get();
  if (!m_visible || focused == nullptr || !FocusIsCandidate(*focused)) {
    Focus(focused != nullptr && FocusIsCandidate(*focused) ? focused
                                                           : Nearest(Screen::Size() * 0.5f));
    return;
  }
  if (StepSlider(direction)) return;
  const Rect from = FocusRectOf(*focused);
  GameObject* next = InDirection(from, direction);
  // At the edge of what shows of a list: bring more of it into sight and look again.
  for (int tries = 0; next == nullptr && tries < 8 && ScrollTowards(direction); ++tries)
    next = InDirection(FocusRectOf(*focused), direction);
  if (next != nullptr) Focus(next);
}

bool FocusNavigator::Confirm(double time) {
  GameObject* target = m_focused.Get();
  if (target == nullptr || !FocusIsCandidate(*target)) return false;
  // A tap on its centre, delivered straight to it: press, release, click.
  PointerEventData data;
  data.position = data.pressPosition = FocusRectOf(*target).Center();
  // Timed from the key press, as a touch is timed from the touch.
  data.eventTime = time >= 0.0 ? time : Time::UnscaledTime() - Time::UnscaledDeltaTime();
  data.pointerEnter = target;
  data.pointerPressRaycast = target;
  data.pointerCurrentRaycast = target;
  data.eligibleForClick = true;
  data.pressed = true;
  Handle<GameObject> keep(target);
  GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      target, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  data.pressed = false;
  if (GameObject* p = press != nullptr ? press : nullptr; p != nullptr)
    ExecuteEvents::Execute<IPointerUpHandler>(p,
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  if (GameObject* still = keep.Get()) {
    data.clickCount = 1;
    ExecuteEvents::ExecuteHierarchy<IPointerClickHandler>(
        still, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  return true;
}

void FocusNavigator::RepeatHeld() {
  if (m_heldPad == PadButton::None || Time::UnscaledTime() < m_nextRepeat) return;
  m_nextRepeat = Time::UnscaledTime() + kFocusRepeatEvery;
  Move(m_heldDirection);
}

void FocusNavigator::Refresh() {
  RepeatHeld();
  if (!m_visible) return;
  GameObject* focused = m_focused.Get();
  if (focused == nullptr || !FocusIsCandidate(*focused)) {
    // The control went (its screen closed, a dialog covered it). The one that had the focus
    // before, when it can be reached again (the dialog over it closed), takes it back; else
    // the nearest one does, and the lost one is remembered.
    GameObject* back = nullptr;
    while (!m_before.empty() && back == nullptr) {
      GameObject* o = m_before.back().Get();
      m_before.pop_back();
      if (o != nullptr && o != focused && FocusIsCandidate(*o)) back = o;
    }
    if (back == nullptr && focused != nullptr) {
      if (m_before.size() >= kFocusMemory) m_before.erase(m_before.begin());
      m_before.emplace_back(focused);
    }
    focused = back != nullptr ? back : Nearest(m_lastRect.Center());
    m_focused = focused;
    if (focused == nullptr) {
      HideHighlight();
      return;
    }
  }
  m_lastRect = FocusRectOf(*focused);
  ShowHighlight();
}

void FocusNavigator::BuildHighlight() {
  GameObject* root = GameObject::CreateUI("FocusHighlight", &m_events.GetGameObject());
  root->AddComponent<Canvas>().SetSortingOrder(kFocusHighlightOrder);
  GameObject* frame = GameObject::CreateUI("Frame", root);
  auto* frt = frame->GetRectTransform();
  frt->SetAnchorMin({0.f, 0.f});
  frt->SetAnchorMax({0.f, 0.f});
  frt->SetPivot({0.f, 0.f});
  m_edges.clear();
  // A dark line under the gold one keeps the rim readable on gold and cream controls alike.
  for (const char* name : {"ShadowTop", "ShadowBottom", "ShadowLeft", "ShadowRight", "Top",
                           "Bottom", "Left", "Right"}) {
    GameObject* edge = GameObject::CreateUI(name, frame);
    auto& image = edge->AddComponent<Image>();
    image.raycastTarget = false;
    image.SetColor(std::string_view(name).starts_with("Shadow") ? kFocusShadowColor
                                                                : kFocusRimColor);
    m_edges.emplace_back(&image);
  }
  m_highlight = root;
  m_frame = frame;
}

void FocusNavigator::ShowHighlight() {
  GameObject* focused = m_focused.Get();
  if (focused == nullptr) {
    HideHighlight();
    return;
  }
  if (m_highlight.Get() == nullptr) BuildHighlight();
  GameObject* root = m_highlight.Get();
  if (!root->ActiveSelf()) root->SetActive(true);
  const float scale = FocusScaleAt(*focused);
  const float rim = std::max(2.f, std::round(kFocusRim * scale));
  const float gap = std::max(1.f, std::round(kFocusGap * scale));
  const float shadow = std::max(1.f, std::round(rim * 0.5f));
  const Rect r = FocusRectOf(*focused);
  auto* frt = m_frame.Get()->GetRectTransform();
  const float out = gap + rim + shadow;
  frt->SetAnchoredPosition({r.x - out, r.y - out});
  frt->SetSizeDelta({r.width + 2.f * out, r.height + 2.f * out});
  // Edges: the shadow band lies inside the gold band, towards the control.
  const auto place = [](Image* image, int side, float inset, float thickness) {
    auto* rt = image->GetGameObject().GetRectTransform();
    switch (side) {
      case 0:  // top
        rt->SetAnchorMin({0.f, 1.f});
        rt->SetAnchorMax({1.f, 1.f});
        rt->SetPivot({0.5f, 1.f});
        rt->SetSizeDelta({-2.f * inset, thickness});
        rt->SetAnchoredPosition({0.f, -inset});
        break;
      case 1:  // bottom
        rt->SetAnchorMin({0.f, 0.f});
        rt->SetAnchorMax({1.f, 0.f});
        rt->SetPivot({0.5f, 0.f});
        rt->SetSizeDelta({-2.f * inset, thickness});
        rt->SetAnchoredPosition({0.f, inset});
        break;
      case 2:  // left
        rt->SetAnchorMin({0.f, 0.f});
        rt->SetAnchorMax({0.f, 1.f});
        rt->SetPivot({0.f, 0.5f});
        rt->SetSizeDelta({thickness, -2.f * inset});
        rt->SetAnchoredPosition({inset, 0.f});
        break;
      default:  // right
        rt->SetAnchorMin({1.f, 0.f});
        rt->SetAnchorMax({1.f, 1.f});
        rt->SetPivot({1.f, 0.5f});
        rt->SetSizeDelta({thickness, -2.f * inset});
        rt->SetAnchoredPosition({-inset, 0.f});
        break;
    }
  };
  // A slow breath of brightness says "this one" without drawing the eye from the fight.
  const float pulse =
      0.88f + 0.12f * static_cast<float>(std::sin(Time::UnscaledTime() * 2.0 * 3.14159265 * 0.8));
  for (std::size_t i = 0; i < m_edges.size(); ++i) {
    Image* image = m_edges[i].Get();
    if (image == nullptr) continue;
    const bool isShadow = i < 4;
    place(image, static_cast<int>(i % 4), isShadow ? rim : 0.f, isShadow ? shadow : rim);
    if (!isShadow) image->SetColor(kFocusRimColor.WithAlpha(pulse));
  }
}

void FocusNavigator::HideHighlight() {
  if (GameObject* root = m_highlight.Get(); root != nullptr && root->ActiveSelf())
    root->SetActive(false);
}

}  // namespace engine

#include "engine/ui/UiSystem.h"

#include "engine/scene/LayoutVersion.h"

#include <algorithm>

#include "engine/render/IRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"

namespace engine {

namespace {

struct Layer {
  const Canvas* canvas;
  int order;
  std::size_t sequence;
};

// One object of a layer's walk, in drawing order (parents before children). What it holds
// (enabled groups, mask, graphics) changes only with the scene's shape; the groups' values
// and the mask's flag are read at each walk.
struct Node {
  const GameObject* object;
  std::uint32_t end;  // one past the last node of its subtree
  std::uint32_t groupsBegin, groupsEnd;
  std::uint32_t graphicsBegin, graphicsEnd;
  const Mask* mask;
};

// A layer's walk, flattened once per scene shape so that a frame visits graphics, not every
// component of every object.
struct Plan {
  std::vector<Node> nodes;
  std::vector<const CanvasGroup*> groups;
  std::vector<Graphic*> graphics;
};

struct State {
  IRenderer* renderer = nullptr;
  std::vector<Layer> layers;
  std::uint64_t layersAt = 0;  // HierarchyVersion the layer list was collected at
  std::vector<Plan> plans;     // by Layer::sequence
  std::vector<const Canvas*> layerCanvases;
  std::vector<RaycastResult> layerHits;
};

State& S() {
  static State state;
  return state;
}

template <typename T>
T* Enabled(const GameObject& o) {
  for (const auto& c : o.Components()) {
    auto* t = ComponentCast<T>(c.get());
    if (t && t->Enabled() && !t->IsDestroying()) return t;
  }
  return nullptr;
}

void CollectLayers(const GameObject& o, std::vector<Layer>& out) {
  if (!o.ActiveSelf() || o.IsDestroying()) return;
  if (const Canvas* c = Enabled<Canvas>(o); c && c->IsSortingRoot())
    out.push_back(Layer{c, c->SortingOrder(), out.size()});
  for (std::size_t i = 0; i < o.ChildCount(); ++i) CollectLayers(*o.Child(i), out);
}

// Flattens the walk of one layer below `o`: subtrees of other sorting canvases are left to
// their own layer.
void PlanLayer(const GameObject& o, const Canvas& layer, Plan& plan) {
  if (!o.ActiveSelf() || o.IsDestroying()) return;
  if (const Canvas* c = Enabled<Canvas>(o); c && c != &layer && c->OverrideSorting()) return;
  const std::size_t at = plan.nodes.size();
  Node node{&o, 0, 0, 0, 0, 0, Enabled<Mask>(o)};
  node.groupsBegin = static_cast<std::uint32_t>(plan.groups.size());
  for (const auto& comp : o.Components()) {
    auto* g = ComponentCast<const CanvasGroup>(comp.get());
    if (g && g->Enabled()) plan.groups.push_back(g);
  }
  node.groupsEnd = static_cast<std::uint32_t>(plan.groups.size());
  node.graphicsBegin = static_cast<std::uint32_t>(plan.graphics.size());
  for (const auto& comp : o.Components()) {
    auto* g = ComponentCast<Graphic>(comp.get());
    if (g && g->Enabled() && !g->IsDestroying()) plan.graphics.push_back(g);
  }
  node.graphicsEnd = static_cast<std::uint32_t>(plan.graphics.size());
  // An object that draws, fades and clips nothing leaves no node: its children hang on the
  // nearest node above it.
  const bool empty = !node.mask && node.groupsBegin == node.groupsEnd &&
                     node.graphicsBegin == node.graphicsEnd;
  if (!empty) plan.nodes.push_back(node);
  for (std::size_t i = 0; i < o.ChildCount(); ++i) PlanLayer(*o.Child(i), layer, plan);
  if (!empty) plan.nodes[at].end = static_cast<std::uint32_t>(plan.nodes.size());
}

void CollectAll() {
  State& s = S();
  // Which canvases are layers changes only with the scene's shape; their orders may change any
  // time, so they are read and sorted every frame.
  if (s.layersAt != HierarchyVersion::Now()) {
    s.layers.clear();
    for (std::size_t i = 0; i < SceneManager::LoadedSceneCount(); ++i) {
      Scene& scene = SceneManager::LoadedScene(i);
      for (std::size_t r = 0; r < scene.RootCount(); ++r) CollectLayers(*scene.Root(r), s.layers);
    }
    s.plans.resize(std::max(s.plans.size(), s.layers.size()));
    for (const Layer& layer : s.layers) {
      Plan& plan = s.plans[layer.sequence];
      plan.nodes.clear();
      plan.groups.clear();
      plan.graphics.clear();
      PlanLayer(layer.canvas->GetGameObject(), *layer.canvas, plan);
    }
    s.layersAt = HierarchyVersion::Now();
  }
  for (Layer& layer : s.layers) layer.order = layer.canvas->SortingOrder();
  // std::sort with the sequence as tie-break: stable without stable_sort's scratch buffer.
  std::sort(s.layers.begin(), s.layers.end(), [](const Layer& a, const Layer& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
  s.layerCanvases.clear();
  for (const auto& l : s.layers) s.layerCanvases.push_back(l.canvas);
}

std::optional<PixelRect> Intersect(const std::optional<PixelRect>& a, const PixelRect& b) {
  if (!a) return b;
  const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  const float x1 = std::min(a->Right(), b.Right()), y1 = std::min(a->Bottom(), b.Bottom());
  return PixelRect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

PixelRect PixelsOf(const RectTransform& rt, float screenHeight) {
  const Rect r = rt.ScreenRect();
  return PixelRect{r.x, screenHeight - (r.y + r.height), r.width, r.height};
}

// Walks the subtree of plan node `at` in drawing order: `visit(graphic, alpha, clip, blocks,
// hidden)` for every enabled graphic.
template <typename Visit>
void WalkPlan(const Plan& plan, std::uint32_t at, float alpha, bool blocks,
              std::optional<PixelRect> clip, float screenHeight, Visit&& visit) {
  const Node& node = plan.nodes[at];
  for (std::uint32_t i = node.groupsBegin; i < node.groupsEnd; ++i) {
    const CanvasGroup* g = plan.groups[i];
    alpha = (g->ignoreParentGroups ? 1.f : alpha) * std::clamp(g->alpha, 0.f, 1.f);
    blocks = (g->ignoreParentGroups ? true : blocks) && g->blocksRaycasts;
  }
  const bool hidden = node.mask && !node.mask->showMaskGraphic;
  for (std::uint32_t i = node.graphicsBegin; i < node.graphicsEnd; ++i)
    visit(*plan.graphics[i], alpha, clip, blocks, hidden);
  if (node.mask) {
    if (const RectTransform* rt = node.object->GetRectTransform())
      clip = Intersect(clip, PixelsOf(*rt, screenHeight));
  }
  for (std::uint32_t child = at + 1; child < node.end; child = plan.nodes[child].end)
    WalkPlan(plan, child, alpha, blocks, clip, screenHeight, visit);
}

template <typename Visit>
void WalkLayer(const Layer& layer, float alpha, bool blocks, float screenHeight, Visit&& visit) {
  const Plan& plan = S().plans[layer.sequence];
  const auto count = static_cast<std::uint32_t>(plan.nodes.size());
  for (std::uint32_t top = 0; top < count; top = plan.nodes[top].end)
    WalkPlan(plan, top, alpha, blocks, std::nullopt, screenHeight, visit);
}

}  // namespace

IRenderer* UiSystem::Renderer() {
  return S().renderer;
}
void UiSystem::SetRenderer(IRenderer* renderer) {
  S().renderer = renderer;
}

const std::vector<const Canvas*>& UiSystem::Layers() {
  return S().layerCanvases;
}

void UiSystem::PrepareCanvases() {
  CollectAll();
  const Vec2 screen = Screen::Size();
  for (const auto& l : S().layers) {
    if (!l.canvas->IsRootCanvas()) continue;
    RectTransform* rt = l.canvas->GetGameObject().GetRectTransform();
    if (!rt) continue;
    float scale = 1.f;
    if (auto* scaler = Enabled<CanvasScaler>(l.canvas->GetGameObject()))
      scale = scaler->ComputeScale(screen);
    if (!(scale > 0.f)) scale = 1.f;
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({0.f, 0.f});
    rt->SetSizeDelta(screen / scale);
    rt->SetLocalScale({scale, scale, 1.f});
  }
}

void UiSystem::Draw(IRenderer& renderer) {
  PrepareCanvases();
  const float screenHeight = Screen::Height();
  for (const auto& l : S().layers) {
    const GameObject& root = l.canvas->GetGameObject();
    const GameObject* parent = root.Parent();
    const float inherited = parent ? CanvasGroup::EffectiveAlpha(*parent) : 1.f;
    std::optional<PixelRect> active;  // the clip the renderer has now
    WalkLayer(
        l, inherited, true, screenHeight,
        [&](Graphic& g, float alpha, const std::optional<PixelRect>& clip, bool, bool hidden) {
          if (hidden) return;
          if (clip != active) {
            renderer.SetClip(clip);
            active = clip;
          }
          UiDrawContext context{renderer, screenHeight, alpha};
          g.Draw(context);
        });
    if (active) renderer.SetClip(std::nullopt);
  }
}

void UiSystem::RaycastAll(Vec2 point, std::vector<RaycastResult>& out) {
  out.clear();
  PrepareCanvases();
  State& s = S();
  const float screenHeight = Screen::Height();
  const float px = point.x;
  const float py = screenHeight - point.y;
  for (auto it = s.layers.rbegin(); it != s.layers.rend(); ++it) {
    const GameObject& root = it->canvas->GetGameObject();
    if (auto* gr = root.GetComponent<GraphicRaycaster>(); gr && !gr->Enabled()) continue;
    const GameObject* parent = root.Parent();
    const bool inheritedBlocks = parent ? CanvasGroup::BlocksRaycasts(*parent) : true;
    s.layerHits.clear();
    WalkLayer(*it, 1.f, inheritedBlocks, screenHeight,
              [&](Graphic& g, float, const std::optional<PixelRect>& clip, bool blocks, bool) {
                if (!blocks || !g.raycastTarget) return;
                if (clip && !clip->Contains(px, py)) return;
                if (!g.Raycast(point)) return;
                s.layerHits.push_back(RaycastResult{&g.GetGameObject(), &g, it->order});
              });
    out.insert(out.end(), s.layerHits.rbegin(), s.layerHits.rend());
  }
}

}  // namespace engine

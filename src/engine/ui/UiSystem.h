#pragma once

#include <optional>
#include <vector>

#include "engine/render/PixelRect.h"
#include "engine/scene/Math.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class IRenderer;

// One graphic under a point, as the ray cast reports it.
struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  int sortingOrder = 0;
};

// Walks the canvases of the loaded scenes: fits root canvases to the screen, draws them
// in sorting order, and casts the pointer through them top first. Keeps its work lists
// between frames, so a warm frame allocates nothing.
class UiSystem {
 public:
  // The renderer texts measure with and images resolve sprites through (may be null).
  static IRenderer* Renderer();
  static void SetRenderer(IRenderer* renderer);

  // Sizes every root canvas to the screen (Screen::Size), scaled by its CanvasScaler.
  static void PrepareCanvases();

  // Draws every active canvas: sorting layers in ascending order, then the graphics of a
  // layer in hierarchy order (parents before children, siblings in order).
  static void Draw(IRenderer& renderer);

  // Every raycast-target graphic under `point` (UI space), topmost first: later layers
  // first, then reverse drawing order. Masks clip hits; a canvas group that does not
  // block raycasts lets them through; disabled GraphicRaycasters switch off their layer.
  static void RaycastAll(Vec2 point, std::vector<RaycastResult>& out);

  // The sorting layers of the last walk, in drawing order (tests).
  static const std::vector<const Canvas*>& Layers();
};

// Marks a canvas layer as receiving pointer events; disabling it makes the layer ignore
// the pointer. A layer without one receives them too.
class GraphicRaycaster;

}  // namespace engine

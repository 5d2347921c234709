#pragma once

namespace engine {

class IRenderer;

// Draws one frame of the loaded scenes into a renderer (the UI/world drawing code implements
// it). Called by the App once per frame, after the end-of-frame destruction.
class IFrameDrawer {
 public:
  virtual ~IFrameDrawer() = default;
  virtual void DrawFrame(IRenderer& renderer) = 0;
};

}  // namespace engine

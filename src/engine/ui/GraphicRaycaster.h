#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

// Put on a canvas; while disabled, the pointer passes through that canvas's layer.
// Canvases without one are hit normally.
class GraphicRaycaster : public Behaviour {};

}  // namespace engine

#pragma once

#include "core/Aspect.h"

namespace vornel {

// The battle's own random source, kept apart from the engine's shared one so a battle's
// draws can be reproduced. It has no lifecycle calls.
class RandomSystem : public corvid::common::container::Aspect {};

}  // namespace vornel

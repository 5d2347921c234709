#pragma once

namespace engine {

// Implemented by an overlay that hands the pointer on to what lies under it (a tutorial's
// see-through cover). Whoever asks "what would a tap here reach" skips the objects whose
// view passes through at the moment.
class IPassThroughView {
 public:
  virtual ~IPassThroughView() = default;
  virtual bool PassesThrough() const = 0;
};

}  // namespace engine

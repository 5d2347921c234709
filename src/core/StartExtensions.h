#pragma once

namespace corvid::common::container {
class IContainer;
}

namespace corvid::common::structures {

// The start walk: `OnStart()` of every aspect implementing IStart, in
// insertion order, each to completion. An exception stops the walk and propagates; later
// aspects are not called. Adding or removing aspects of the container during the walk is a
// programming error: the walk throws std::logic_error after the call that did it.
struct StartExtensions {
  static void OnStart(container::IContainer& container);
};

}  // namespace corvid::common::structures

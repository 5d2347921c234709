#pragma once

namespace corvid::common::container {
class IContainer;
}

namespace corvid::common::structures {

// The destroy walk: `OnDestroy()` of every aspect implementing IDestroy, in
// insertion order (not reversed). Failure and change rules as in StartExtensions.
struct DestroyExtensions {
  static void OnDestroy(container::IContainer& container);
};

}  // namespace corvid::common::structures
